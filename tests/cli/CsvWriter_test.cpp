/*
 * Checks that csvField quotes fields holding commas, quotes or line ends, doubling inner quotes,
 * and that writeCsvRecord leaves empty fields bare and ends with CR LF.
 */
#include "cli/CsvWriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace varnex::cli {
namespace {

TEST(CsvWriterTest, FieldsWithSeparatorsQuotesOrLineEndsAreQuoted) {
    EXPECT_EQ(csvField("plain text"), "plain text");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(csvField("two\r\nlines"), "\"two\r\nlines\"");
    std::ostringstream out;
    writeCsvRecord(out, {"a", "", "b,c"});
    EXPECT_EQ(out.str(), "a,,\"b,c\"\r\n");
}

} // namespace
} // namespace varnex::cli
