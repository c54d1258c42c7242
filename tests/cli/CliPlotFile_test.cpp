// The --plot file, written by the real executable: whole or not at all. A
// plot that cannot be written ends the program with status 4 and a message
// naming the file (escaped) and why, the old file as it was and no temporary
// file beside it; a name that is not UTF-8 is the name created.

#include "cli/CliApplication.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace varnex::cli {
namespace {

// Far less than the SVG drawing, more than anything else the program writes.
constexpr rlim_t kFullDiskBytes = 64 * 1024;

std::set<std::string> namesIn(const fs::path& directory) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory))
        names.insert(entry.path().lexically_relative(directory).string());
    return names;
}

class CliPlotFileTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        demo_ = std::make_unique<test::TempDir>();
        demo_->copyFrom(VARNEX_DEMO_DIR);
    }
    static void TearDownTestSuite() { demo_.reset(); }

    // varnex-cli searching the demo installation and drawing the plot to
    // path, in a child process whose files may grow to fileSize bytes (SIGXFSZ
    // ignored, so that a write beyond fails as on a full disk). The rows go
    // to /dev/null, standard error to err. The exit status.
    int plot(const std::string& path, rlim_t fileSize = RLIM_INFINITY) const {
        std::vector<std::string> args{VARNEX_CLI_PATH, "--program-dir", demo_->path().string(),
                                      "--recurse",     "--quiet",       "--format",
                                      "csv",           "--plot",        path};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const std::string err = streams_.dirWithSlash() + "err";
        const pid_t child = fork();
        if (child == 0) {
            const int out = open("/dev/null", O_WRONLY);
            const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(errFile, STDERR_FILENO);
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSize, fileSize};
            setrlimit(RLIMIT_FSIZE, &limit);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by a signal: " << errText();
        return WEXITSTATUS(status);
    }

    std::string errText() const { return streams_.read("err"); }

    static std::unique_ptr<test::TempDir> demo_;
    test::TempDir streams_;
};

std::unique_ptr<test::TempDir> CliPlotFileTest::demo_;

TEST_F(CliPlotFileTest, APlotThatCannotBeWrittenLeavesTheOldFileAndEndsWithStatusFour) {
    struct Case {
        const char* what;
        std::string name; // in a directory holding "caf\xe9\n.svg", "plots.svg/", "full.png"
        rlim_t fileSize;
        std::string shownName; // as the message shows it
        std::string reason;
    };
    const std::vector<Case> cases{
        {"full disk, replacing a file", "caf\xe9\n.svg", kFullDiskBytes, "caf\\xe9\\n.svg",
         std::strerror(EFBIG)},
        {"missing directory", "missing/drift.png", RLIM_INFINITY, "missing/drift.png",
         std::strerror(ENOENT)},
        {"a directory", "plots.svg", RLIM_INFINITY, "plots.svg", std::strerror(EISDIR)},
        {"a full device", "full.png", RLIM_INFINITY, "full.png", std::strerror(ENOSPC)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir out;
        out.write("caf\xe9\n.svg", "the old plot");
        fs::create_directory(out.path() / "plots.svg");
        fs::create_symlink("/dev/full", out.path() / "full.png");
        const std::set<std::string> before = namesIn(out.path());
        EXPECT_EQ(plot(out.dirWithSlash() + c.name, c.fileSize), kExitOutputFailed);
        EXPECT_EQ(errText(), "varnex-cli: cannot write " + out.dirWithSlash() + c.shownName + ": " +
                                 c.reason + "\n");
        EXPECT_EQ(out.read("caf\xe9\n.svg"), "the old plot");
        EXPECT_EQ(namesIn(out.path()), before);
    }
}

TEST_F(CliPlotFileTest, TheNameGivenIsTheNameCreatedByteForByte) {
    test::TempDir out;
    ASSERT_EQ(plot(out.dirWithSlash() + "caf\xe9.png"), kExitOk) << errText();
    EXPECT_EQ(errText(), "");
    EXPECT_EQ(namesIn(out.path()), std::set<std::string>{"caf\xe9.png"});
    EXPECT_EQ(out.read("caf\xe9.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

} // namespace
} // namespace varnex::cli
