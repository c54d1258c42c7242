/*
 * Checks how the text the database library prints is judged: whether it means that data was not
 * read, and which line is shown as the reason. Known notices and blank lines are passed over, and
 * the first other line decides.
 */
#include "rundb/LibraryOutput.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

// Of the two usage map warnings only the first is reported. The deprecation notice and the blank
// line before "Unable to read" are skipped, the escape byte becomes "?" and the line end is
// dropped. A line nobody knows counts as loss, so new messages cannot pass unnoticed.
TEST(LibraryOutput, LinesOfSkippedPagesMeanDataWasNotRead) {
    struct Case {
        const char* text;
        const char* line;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"offset 1105920 is beyond EOF\n", "offset 1105920 is beyond EOF"},
             {"error: reading page 270 failed.\n", "error: reading page 270 failed."},
             {"warning: page 47 from map doesn't match: Type=0, buf[4..7]=0 Expected "
              "table_pg=44\n",
              "warning: page 47 from map doesn't match: Type=0, buf[4..7]=0 Expected table_pg=44"},
             {"Oops! didn't get a full page at 4242\n", "Oops! didn't get a full page at 4242"},
             {"Warning: unrecognized usage map type: 7\nWarning: defaulting to brute force read\n",
              "Warning: unrecognized usage map type: 7"},
             {"mdb_init() is DEPRECATED and does nothing. Stop calling it.\n\nUnable to read "
              "table \x1b[2J\r\n",
              "Unable to read table ?[2J"},
             {"a line the library has never printed before", "a line the library has never "
                                                             "printed before"},
         }) {
        const LibraryOutputVerdict verdict = ClassifyLibraryOutput(c.text);
        EXPECT_TRUE(verdict.dataNotRead) << c.text;
        EXPECT_EQ(verdict.line, c.line);
    }
}

// With nothing to report the line must be empty too.
TEST(LibraryOutput, NothingOrNoticesOnlyMeanAllWasRead) {
    for (const char* text :
         {"", "\n\n", "mdb_exit() is DEPRECATED and does nothing. Stop calling it.\n",
          "The 'no_memo' argument was supplied to MDBOPTS environment variable. This argument "
          "is deprecated, and has no effect.\nTo suppress this warning, run the program again "
          "after removing the 'no_memo' argument from the MDBOPTS environment variable.\n"}) {
        const LibraryOutputVerdict verdict = ClassifyLibraryOutput(text);
        EXPECT_FALSE(verdict.dataNotRead) << text;
        EXPECT_EQ(verdict.line, "");
    }
}

} // namespace
} // namespace varnex
