/*
 * Pins down the one-line progress display byte by byte. ProgressLine works on two string streams
 * for as long as it lives, redraws its line at each show and clears it before other text reaches
 * either stream; once it is destroyed the streams write plainly again. fitProgressText shortens
 * the path to a width, and terminalColumns supplies one from the environment.
 */
#include "cli/CliSearchProgress.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

namespace varnex::cli {
namespace {

TEST(ProgressLineTest, OtherOutputErasesTheProgressLineFirst) {
    std::ostringstream err, out;
    {
        ProgressLine progress(err, out);
        progress.show(0, 3, "/a.mdb");
        progress.show(1, 3, "/b.mdb");
        out << "log line\n" << std::flush;
        progress.show(2, 3, "/c.mdb");
        err << "[critical] message\n";
    }
    const std::string erase = "\r\x1b[K";
    // Two erasures meet before 2/3: the log line on the other stream clears the line, and the next
    // show starts with its own. The destructor adds nothing after the message, since no progress
    // line is left by then.
    EXPECT_EQ(err.str(), erase + "0/3 files done; searching /a.mdb" + erase +
                             "1/3 files done; searching /b.mdb" + erase + erase +
                             "2/3 files done; searching /c.mdb" + erase + "[critical] message\n");
    EXPECT_EQ(out.str(), "log line\n");
    err << "after";
    EXPECT_EQ(err.str().substr(err.str().size() - 5), "after"); // the streams are back
}

TEST(ProgressLineTest, TheLineFitsTheTerminalKeepingTheFileName) {
    const std::string head = "12/55 files done; searching ";
    struct Case {
        std::string path;
        std::size_t columns;
        std::string shown;
    };
    // The head takes 28 columns. A width of 39 leaves 11, which the three dots and the 8
    // characters of /run.mdb fill.
    const Case cases[] = {
        {"/data/run.mdb", 80, head + "/data/run.mdb"},
        {"/data/run.mdb", 41, head + "/data/run.mdb"}, // exactly the width
        {"/data/runs/2025/run.mdb", 39, head + ".../run.mdb"},
        // Columns are characters, not bytes: "\xc3\xa4" is one.
        {"/d/\xc3\xa4\xc3\xa4\xc3\xa4/run.mdb", 42, head + "/d/\xc3\xa4\xc3\xa4\xc3\xa4/run.mdb"},
        {"/d/\xc3\xa4\xc3\xa4\xc3\xa4/run.mdb", 40, head + "...\xc3\xa4/run.mdb"},
        {"/data/run.mdb", 20, head.substr(0, 20)}, // no room for a path
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitProgressText(head, c.path, c.columns), c.shown) << c.path << " " << c.columns;

    std::ostringstream err, out;
    {
        ProgressLine progress(err, out, [] { return std::size_t{36}; });
        progress.show(3, 9, "/a/long/path/to/the/file.mdb");
    }
    // A width of 36 gives 35 usable columns: 26 for the head, 3 for the dots and 6 for the end of
    // the name.
    EXPECT_EQ(err.str(), "\r\x1b[K3/9 files done; searching ...le.mdb\r\x1b[K")
        << "one column short of the width: the last column would wrap";
}

TEST(ProgressLineTest, TheWidthComesFromTheTerminalOrColumns) {
    // The tests' standard error is no terminal.
    if (isatty(STDERR_FILENO))
        GTEST_SKIP() << "standard error is a terminal";
    ASSERT_EQ(setenv("COLUMNS", "132", 1), 0);
    EXPECT_EQ(terminalColumns(), 132u);
    ASSERT_EQ(setenv("COLUMNS", "wide", 1), 0);
    EXPECT_EQ(terminalColumns(), 80u);
    unsetenv("COLUMNS");
    EXPECT_EQ(terminalColumns(), 80u);
}

} // namespace
} // namespace varnex::cli
