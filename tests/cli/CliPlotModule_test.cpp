// --plot loads the plot module from the installed place; a module that is
// missing or cannot be used costs the plot alone: the search's output stays
// whole and the program ends with status 4, naming the module and why.

#include "cli/CliApplication.h"

#include "support/CliRunner.h"
#include "support/TempDir.h"
#include "version/Version.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace varnex::cli {
namespace {

// Copies of varnex-cli and the reader program laid out as installed
// (bin/, libexec/varnex/), away from the build tree, searching a copy of
// the demo installation.
class CliPlotModuleTest : public ::testing::Test {
  protected:
    // The plot module is left out on purpose: each test copies in the one it needs, or none.
    CliPlotModuleTest() {
        demo_.copyFrom(VARNEX_DEMO_DIR);
        // Makes the missing parent libexec as well; copy_file creates no directories, so this has
        // to come before the copies.
        fs::create_directories(libexec());
        fs::create_directories(install_.path() / "bin");
        fs::copy_file(VARNEX_CLI_PATH, install_.path() / "bin" / "varnex-cli");
        fs::copy_file(VARNEX_READER_PATH, libexec() / "varnex-reader");
    }

    fs::path libexec() const { return install_.path() / "libexec" / "varnex"; }
    fs::path module() const { return libexec() / "varnex-plot.so"; }

    // The text in more goes to the shell as it stands, so callers put their own quotes around
    // paths. Each run overwrites out and err, which is why both are read back before returning.
    test::CliOutcome search(const std::string& more) const {
        const std::string command =
            "'" + (install_.path() / "bin" / "varnex-cli").string() + "' --program-dir '" +
            demo_.path().string() + "' --recurse --quiet --format csv " + more + " >'" +
            streams_.dirWithSlash() + "out' 2>'" + streams_.dirWithSlash() + "err'";
        // std::system gives a wait status, not the exit status: a program ending with 4 typically
        // comes back as 1024 (4 * 256), and WEXITSTATUS turns that into 4 again.
        const int wait = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(wait)) << "ended by a signal: " << streams_.read("err");
        return {WEXITSTATUS(wait), streams_.read("out"), streams_.read("err")};
    }

    test::TempDir demo_;
    test::TempDir install_;
    test::TempDir streams_;
};

TEST_F(CliPlotModuleTest, TheInstalledModuleDrawsThePlot) {
    fs::copy_file(VARNEX_PLOT_MODULE_PATH, module());
    const std::string png = (streams_.path() / "drift.png").string();
    // The baseline: the same installation and search without --plot, so a difference in the rows
    // can only come from plotting.
    const test::CliOutcome plain = search("");
    const test::CliOutcome plotted = search("--plot '" + png + "'");
    ASSERT_EQ(plotted.status, kExitOk) << plotted.err;
    EXPECT_EQ(plotted.err, "");
    EXPECT_EQ(plotted.out, plain.out);
    // The eight bytes that open every PNG file, so an empty file or one in another format fails
    // here.
    EXPECT_EQ(streams_.read("drift.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(CliPlotModuleTest, AModuleThatCannotBeUsedFailsThePlotAloneWithStatusFour) {
    struct Case {
        const char* what;
        std::string copiedModule; // empty: none
        std::string failure;
    };
    // Each failure is matched as the beginning of the message's last part, so the last one can
    // stop before this build's drift analysis numbers.
    const std::vector<Case> cases{
        {"missing", "",
         "cannot be loaded: cannot open shared object file: No such file or directory"},
        {"not a shared object", (streams_.path() / "empty").string(),
         "cannot be loaded: file too short"},
        {"of an older interface", VARNEX_OLDER_PLOT_MODULE,
         "cannot be used: undefined symbol: varnex_plot_identity_v1"},
        {"from another build", VARNEX_OTHER_BUILD_PLOT_MODULE,
         "was built for another varnex-cli (varnex 0.01, drift analysis 1/2/3; this one: varnex " +
             std::string(kVersionText) + ", drift analysis "},
    };
    // Has to exist before the loop, as copy_file throws when its source is missing.
    streams_.write("empty", "");
    const std::string png = (streams_.path() / "drift.png").string();
    // No module is installed yet, so this also shows that a search without --plot does not need
    // one.
    const test::CliOutcome plain = search("");
    ASSERT_EQ(plain.status, kExitOk) << plain.err;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a file that is not there is no error, so the first round passes. Later rounds
        // need it, since copy_file refuses to overwrite an existing file.
        fs::remove(module());
        if (!c.copiedModule.empty())
            fs::copy_file(c.copiedModule, module());
        const test::CliOutcome plotted = search("--plot '" + png + "'");
        EXPECT_EQ(plotted.status, kExitOutputFailed);
        EXPECT_EQ(plotted.out, plain.out) << "the rows are written before the plot";
        // rfind with position 0 finds the text only at the very start, so nothing may come before
        // the message.
        EXPECT_EQ(plotted.err.rfind("varnex-cli: cannot write " + png + ": the plot module " +
                                        module().string() + " " + c.failure,
                                    0),
                  0u)
            << plotted.err;
        // All cases share this name, so a file left by one would also fail those after it.
        EXPECT_FALSE(fs::exists(png));
    }
}

} // namespace
} // namespace varnex::cli
