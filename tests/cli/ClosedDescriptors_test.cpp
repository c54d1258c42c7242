// varnex-cli started with standard output or error closed: what it writes
// must go nowhere else (a temporary file, a reader's socket, a database), and
// output that cannot be written is a write error.

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <sys/wait.h>

namespace varnex::cli {
namespace {

namespace fs = std::filesystem;

// Every file below the directory with its size and modification time.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> snapshot(const fs::path& dir) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
    return files;
}

TEST(CliClosedDescriptors, OutputGoesNowhereElseAndAClosedOutputIsAWriteError) {
    test::TempDir demo;
    demo.copyFrom(VARNEX_DEMO_DIR);
    test::TempDir streams;
    const std::string search = std::string("'") + VARNEX_CLI_PATH + "' --program-dir '" +
                               demo.path().string() + "' --kev 15 --standard 14 --recurse";
    // The normal run, for comparison; it also makes the files start-up makes.
    const auto run = [&](const std::string& options, const std::string& redirections) {
        const std::string command = search + " " + options + " " + redirections;
        const int wait = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(wait)) << command;
        return WEXITSTATUS(wait);
    };
    const std::string out = "'" + streams.dirWithSlash() + "out'";
    const std::string err = "'" + streams.dirWithSlash() + "err'";
    ASSERT_EQ(run("--format json", ">" + out + " 2>" + err), 0);
    const std::string json = streams.read("out");
    const auto before = snapshot(demo.path());

    struct Case {
        const char* options;
        std::string redirections;
        int status;
        bool jsonWritten; // standard output holds the normal run's document
    };
    const Case cases[] = {
        {"--format json", ">&- 2>" + err, 4, false},
        {"--format report", ">&- 2>" + err, 4, false},
        {"--format json", ">&- 2>&-", 4, false},
        {"--format json", ">" + out + " 2>&-", 0, true},
        {"--format json", "<&- >" + out + " 2>" + err, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + " " + c.redirections);
        fs::remove(streams.path() / "out");
        EXPECT_EQ(run(c.options, c.redirections), c.status);
        if (c.jsonWritten) {
            EXPECT_EQ(streams.read("out"), json);
        }
        EXPECT_EQ(snapshot(demo.path()), before);
    }
}

// A pipe whose reader went away (head, here a reader that reads nothing)
// ends the program as it ends any filter, and --help says so.
TEST(CliClosedDescriptors, APipeWhoseReaderWentAwayEndsTheProgramAsAFilter) {
    test::TempDir demo;
    demo.copyFrom(VARNEX_DEMO_DIR);
    const std::string command = std::string("bash -c \"'") + VARNEX_CLI_PATH + "' --program-dir '" +
                                demo.path().string() +
                                "' --recurse 2>/dev/null | true; "
                                "exit \\${PIPESTATUS[0]}\"";
    const int wait = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(wait));
    EXPECT_EQ(WEXITSTATUS(wait), 141);

    test::TempDir streams;
    const std::string help =
        std::string("'") + VARNEX_CLI_PATH + "' --help >'" + streams.dirWithSlash() + "help'";
    ASSERT_EQ(std::system(help.c_str()), 0);
    EXPECT_NE(
        streams.read("help").find("\n  141  standard output is a pipe whose reader went away"),
        std::string::npos);
}

} // namespace
} // namespace varnex::cli
