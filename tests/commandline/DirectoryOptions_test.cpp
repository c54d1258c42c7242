/*
 * Runs checkDirectoryOptions over a temporary tree with a program directory, an empty directory
 * and a plain file, and compares the problem text it returns. An empty text means the options are
 * accepted. Each case fills a fresh CliOptions, and after the loop the tree is looked at once more
 * to show that checking has no side effects.
 */
#include "commandline/CliOptions.h"
#include "commandline/DirectoryOptions.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varnex::cli {
namespace {

TEST(DirectoryOptions, AreCheckedBeforeAnythingStarts) {
    test::TempDir root;
    const std::string dir = root.path().string();
    root.write("suite/kestrum.ini", "[General]\r\n");
    std::filesystem::create_directories(root.path() / "empty");
    // A path that exists but is a regular file must get the same message as one that does not
    // exist.
    root.write("runs.mdb", "");

    struct Case {
        std::string programDirectory;
        std::string directory;
        std::string problem;
    };
    const Case cases[] = {
        {dir + "/suite", dir, ""}, // the main INI file's name in any case
        {"", dir, ""},
        {dir + "/none", "", "option '--program-dir': no such directory: " + dir + "/none"},
        {dir + "/empty", "",
         "option '--program-dir': no KESTRUM.INI in " + dir +
             "/empty: not a program directory of the suite"},
        {dir + "/runs.mdb", "", "option '--program-dir': no such directory: " + dir + "/runs.mdb"},
        {"", dir + "/runs.mdb", "option '--dir': no such directory: " + dir + "/runs.mdb"},
        {"", dir + "/none", "option '--dir': no such directory: " + dir + "/none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programDirectory + " " + c.directory);
        CliOptions options;
        options.programDirectory = c.programDirectory;
        // An empty text leaves the option unset, so only the program directory is judged.
        if (!c.directory.empty())
            options.directory = c.directory;
        EXPECT_EQ(checkDirectoryOptions(options), c.problem);
    }
    EXPECT_TRUE(std::filesystem::is_empty(root.path() / "empty")) << "nothing is created";
}

} // namespace
} // namespace varnex::cli
