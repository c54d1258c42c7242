/*
 * Checks the two escapings of text for display and the UTF-8 test beside them. A table fixes the
 * shown form of chosen names, then a small decoder, unescaped, turns shown names back into bytes
 * to prove that nothing is lost. The message escaping differs in leaving backslashes alone, which
 * a test of its own covers.
 */
#include "platform/EscapedText.h"

#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

namespace varnex {
namespace {

struct NameCase {
    const char* what;
    // A std::string rather than a C string, since one case holds a NUL byte and needs its length
    // given.
    std::string name;
    std::string shown;
};

class EscapedNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(EscapedNameTest, ShowsTheNameOnOneLineWithNothingATerminalActsOn) {
    EXPECT_EQ(escapedName(GetParam().name), GetParam().shown);
}

// Valid UTF-8 is not enough to be shown as it is: \xc2\x9b is well formed but encodes a control,
// and the line separator and the right-to-left override are escaped byte by byte too. Invalid
// bytes, such as the lone \xe9, are escaped in the same \x form.
INSTANTIATE_TEST_SUITE_P(
    Names, EscapedNameTest,
    ::testing::Values(
        NameCase{"plain", "/data/run 1/A'b\"c$(x);.mdb", "/data/run 1/A'b\"c$(x);.mdb"},
        NameCase{"line break and tab", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
        NameCase{"backslash", "a\\nb", "a\\\\nb"},
        NameCase{"escape and bell", "\x1b[31mred\a", "\\e[31mred\\x07"},
        NameCase{"other C0 and DEL", std::string("\x01\x1f\x7f", 3), "\\x01\\x1f\\x7f"},
        NameCase{"nul", std::string("a\0b", 3), "a\\x00b"},
        NameCase{"UTF-8 letters", "Gr\xc3\xbc\xc3\x9f \xe6\x97\xa5 \xf0\x9f\x98\x80",
                 "Gr\xc3\xbc\xc3\x9f \xe6\x97\xa5 \xf0\x9f\x98\x80"},
        NameCase{"raw C1 byte",
                 "a\x9b"
                 "2Jb",
                 "a\\x9b2Jb"},
        NameCase{"C1 control as UTF-8",
                 "a\xc2\x9b"
                 "2J",
                 "a\\xc2\\x9b2J"},
        NameCase{"Latin-1 name", "caf\xe9.mdb", "caf\\xe9.mdb"},
        NameCase{"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        NameCase{"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        NameCase{"cut sequence at the end", "a\xe6\x97", "a\\xe6\\x97"},
        NameCase{"line separator",
                 "a\xe2\x80\xa8"
                 "b",
                 "a\\xe2\\x80\\xa8b"},
        NameCase{"right-to-left override",
                 "\xe2\x80\xae"
                 "fdp.exe",
                 "\\xe2\\x80\\xaefdp.exe"}),
    [](const ::testing::TestParamInfo<NameCase>& param) {
        std::string name = param.param.what;
        // GoogleTest takes only letters, digits and underscores here, so "line break and tab"
        // becomes "line_break_and_tab"; the results must stay distinct.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// Reads an escaped name back into its bytes.
std::string unescaped(const std::string& shown) {
    std::string bytes;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != '\\') {
            bytes += shown[i];
            continue;
        }
        // at() throws when a backslash is the last character, so a cut escape fails the test
        // instead of reading past the end.
        const char kind = shown.at(++i);
        switch (kind) {
        case '\\':
            bytes += '\\';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'e':
            bytes += '\x1b';
            break;
        case 'x':
            // Exactly two hex digits belong to the escape: in \x9b2J the byte is 0x9b, and 2J
            // follows as text.
            bytes += static_cast<char>(std::stoi(shown.substr(i + 1, 2), nullptr, 16));
            i += 2;
            break;
        default:
            ADD_FAILURE() << "unknown escape \\" << kind;
        }
    }
    return bytes;
}

// Two different names are never shown alike: every shown name reads back
// to its own bytes, and holds no control character and no invalid UTF-8.
TEST(EscapedName, ReadsBackToTheSameBytesForEveryPairOfBytes) {
    // The trailing x follows all 65536 pairs, so a lead byte at the end of a pair is also seen cut
    // off by an ordinary letter.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const std::string name{static_cast<char>(a), static_cast<char>(b), 'x'};
            const std::string shown = escapedName(name);
            ASSERT_EQ(unescaped(shown), name) << a << ' ' << b;
            ASSERT_TRUE(isValidUtf8(shown)) << a << ' ' << b;
            for (char c : shown)
                ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << a << ' ' << b;
        }
}

TEST(EscapedControls, KeepsBackslashesSoThatAnEscapedNamePassesUnchanged) {
    // The name is shown as a\\b\nc\e, all printable characters. Doubling its backslashes again
    // inside a message would change it, hence escapedControls leaves them.
    const std::string shown = escapedName("a\\b\nc\x1b");
    EXPECT_EQ(escapedControls("cannot open " + shown), "cannot open " + shown);
    EXPECT_EQ(escapedControls("C:\\RUN\n\x07"), "C:\\RUN\\n\\x07");
}

TEST(Utf8, TellsValidTextFromBytesThatAreNot) {
    EXPECT_TRUE(isValidUtf8(""));
    // The last four bytes encode U+10FFFF, the highest code point; the first invalid case of four
    // bytes below is the one just after it.
    EXPECT_TRUE(isValidUtf8("Gr\xc3\xbc\xc3\x9f \xf4\x8f\xbf\xbf"));
    EXPECT_FALSE(isValidUtf8("caf\xe9"));
    EXPECT_FALSE(isValidUtf8("\xf4\x90\x80\x80")); // beyond U+10FFFF
    EXPECT_FALSE(isValidUtf8("\xe0\x80\xaf"));     // overlong
}

} // namespace
} // namespace varnex
