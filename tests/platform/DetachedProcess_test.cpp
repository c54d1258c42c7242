/*
 * Checks how a command line becomes words and how a program is started from such words without a
 * shell in between. The started program is not waited for, so the test learns of its work through
 * a file it leaves behind.
 */
#include "platform/DetachedProcess.h"
#include "platform/RuntimeFailure.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace varnex {
namespace {

TEST(SplitCommandLine, SplitsAsAShellWouldButExpandsNothing) {
    struct Case {
        std::string command;
        std::vector<std::string> words;
    };
    for (const Case& c : std::vector<Case>{
             {"NOTEPAD.EXE", {"NOTEPAD.EXE"}},
             {"  less  -R ", {"less", "-R"}},
             {"\"/opt/my viewer/view\" --title 'a b'", {"/opt/my viewer/view", "--title", "a b"}},
             {"view $(touch x) `id` $HOME *", {"view", "$(touch", "x)", "`id`", "$HOME", "*"}},
             {"view a\\ b", {"view", "a b"}},
         }) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(splitCommandLine(c.command), c.words);
    }
    // A command without any word and an unclosed quote are both refused by exception, so no caller
    // gets an empty list.
    for (const std::string bad : {"", "   ", "view 'unclosed"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(splitCommandLine(bad), RuntimeFailure);
    }
}

TEST(StartDetachedProcess, PassesEachArgumentAsItIsWithoutAShell) {
    test::TempDir dir;
    const std::string out = (dir.path() / "out").string();
    const std::string odd = "a $(touch " + (dir.path() / "pwned").string() + ") 'b\" c";
    // After -c and the script, the second "sh" is $0, odd is $1 and out is $2. The script writes
    // to a .part name and renames it, so once out exists it is complete.
    startDetachedProcess(
        "sh", {"-c", "printf '%s' \"$1\" > \"$2.part\" && mv \"$2.part\" \"$2\"", "sh", odd, out});
    // Waits at most 500 times 10 ms, about five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(dir.read("out"), odd);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
}

TEST(StartDetachedProcess, AProgramThatCannotStartIsToldWithItsName) {
    try {
        startDetachedProcess("no-such-viewer-here", {"file"});
        FAIL() << "started";
    } catch (const RuntimeFailure& failure) {
        EXPECT_EQ(std::string(failure.what()), "No such file or directory: no-such-viewer-here");
    }
    EXPECT_TRUE(programExists("sh"));
    EXPECT_FALSE(programExists("no-such-viewer-here"));
}

} // namespace
} // namespace varnex
