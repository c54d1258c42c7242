#include "cli/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace varnex::cli {
namespace {

TEST(JsonWriterTest, TextsAreEscapedAndKeptValidUtf8) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {"\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80", "\"\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80\""},
        {"a\xff", "\"a\xef\xbf\xbd\""},
        {"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                 // overlong
        {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""}, // a surrogate
        {"\xe2\x82", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                 // cut short
    };
    for (const auto& [text, quoted] : cases)
        EXPECT_EQ(jsonQuoted(text), quoted) << text;
}

TEST(JsonWriterTest, NumbersAreTheShortestTextThatReadsBackAndNonFiniteIsNull) {
    std::ostringstream out;
    JsonWriter json(out);
    json.beginArray();
    json.number(17439.8f);
    json.number(2.8e-6f);
    json.number(27673.006f);
    json.number(0.1);
    json.number(-0.0f);
    json.number(std::numeric_limits<float>::infinity());
    json.number(std::nan(""));
    json.number(42LL);
    json.endArray();
    EXPECT_EQ(out.str(),
              "[\n  17439.8,\n  2.8e-06,\n  27673.006,\n  0.1,\n  -0,\n  null,\n  null,\n"
              "  42\n]\n");
}

} // namespace
} // namespace varnex::cli
