/*
 * Pins down the reading rules of PrivateProfile, which parses section and key text and answers
 * string, integer and raw lookups. Most tests build a profile from literal text with fromText and
 * ask for one key, so each rule can be seen in a single line of input; the last two go through
 * fromFile with a temporary directory. An absent key gives the caller's default, whereas a file
 * that cannot be read throws.
 */
#include "platform/PrivateProfile.h"

#include "failure/FailureReporter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace varnex {
namespace {

// The rule text doubles as the trace shown when a case fails, since all cases share one test.
struct StringCase {
    const char* rule;
    std::string file;
    const char* section;
    const char* key;
    const char* defaultText;
    std::string expected;
};

TEST(PrivateProfile, StringReadRules) {
    // Longer than the limit, so it can test the cut both as a value in the file and as a default.
    const std::string longValue(300, 'x');
    // Blanks around a value go before its quotes do, so blanks inside the quotes survive. Only one
    // outer pair is removed, which turns "a","b" into a","b. A default loses its trailing blanks
    // but keeps its leading ones.
    const std::vector<StringCase> cases = {
        {"plain value", "[A]\nk=v\n", "A", "k", "d", "v"},
        {"absent key gives the default", "[A]\nk=v\n", "A", "other", "d", "d"},
        {"absent section gives the default", "[A]\nk=v\n", "B", "k", "d", "d"},
        {"default loses trailing blanks", "[A]\n", "A", "k", " d  ", " d"},
        {"section name ignores case", "[GeNeRaL]\nk=v\n", "general", "k", "d", "v"},
        {"key name ignores case", "[A]\nKiloVolts=20\n", "A", "KILOVOLTS", "d", "20"},
        {"blanks around key and value go", "[A]\n \t k \t= \t v w \t\n", "A", "k", "d", "v w"},
        {"blanks inside the brackets go", "[ A ]\nk=v\n", "A", "k", "d", "v"},
        {"text after the bracket is ignored", "[A] ; note\nk=v\n", "A", "k", "d", "v"},
        {"empty value is present", "[A]\nk=\n", "A", "k", "d", ""},
        {"line without '=' is a key with an empty value", "[A]\nk\n", "A", "k", "d", ""},
        {"first key wins", "[A]\nk=1\nK=2\n", "A", "k", "d", "1"},
        {"first section wins, a repeated one is not read", "[A]\nk=1\n[B]\n[a]\nk=2\nj=3\n", "A",
         "j", "d", "d"},
        {"double quotes go", "[A]\nk=\" v \"\n", "A", "k", "d", " v "},
        {"single quotes go", "[A]\nk='v'\n", "A", "k", "d", "v"},
        {"unmatched quotes stay", "[A]\nk=\"v'\n", "A", "k", "d", "\"v'"},
        {"a lone quote stays", "[A]\nk=\"\n", "A", "k", "d", "\""},
        {"quotes only around the whole value", "[A]\nk=\"a\",\"b\"\n", "A", "k", "d", "a\",\"b"},
        {"comment line", "[A]\n;k=1\nk=2\n", "A", "k", "d", "2"},
        {"indented comment line", "[A]\n   ; k=1\nk=2\n", "A", "k", "d", "2"},
        {"';' inside a value is kept", "[A]\nk=a;b\n", "A", "k", "d", "a;b"},
        {"'=' inside a value is kept", "[A]\nk=a=b\n", "A", "k", "d", "a=b"},
        {"keys before any section are unreachable", "k=v\n[A]\n", "A", "k", "d", "d"},
        {"CR LF line ends", "[A]\r\nk=v\r\nj=w\r\n", "A", "j", "d", "w"},
        {"CR line ends", "[A]\rk=v\rj=w\r", "A", "j", "d", "w"},
        {"last line without a line end", "[A]\nk=v", "A", "k", "d", "v"},
        {"byte-order mark skipped", "\xEF\xBB\xBF[A]\nk=v\n", "A", "k", "d", "v"},
        {"value cut to 254 characters", "[A]\nk=" + longValue + "\n", "A", "k", "d",
         std::string(254, 'x')},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(PrivateProfile::fromText(c.file).readString(c.section, c.key, c.defaultText),
                  c.expected);
    }
    // The limit applies to defaults too. The size passed in the next line counts one place more
    // than the text may fill: 4 leaves three characters, just as 255 would leave 254.
    EXPECT_EQ(PrivateProfile::fromText("").readString("A", "k", longValue), std::string(254, 'x'));
    EXPECT_EQ(PrivateProfile::fromText("[A]\nk=abcdef\n").readString("A", "k", "", 4), "abc");
}

// The value carries its own '=' so that a case can also describe a key line without one.
struct IntegerCase {
    const char* value; // the line after "k", or nullptr for an absent key
    std::int32_t expected;
};

TEST(PrivateProfile, IntegerReadTakesLeadingDigitsWithOptionalSign) {
    // Reading stops at the first character that is not a digit: 1.9 gives 1, 5e3 gives 5 and 0x1F
    // gives 0. A present value without leading digits gives 0, not the default. The lowest limit
    // is written as a subtraction because 2147483648 does not fit a 32-bit int.
    const std::vector<IntegerCase> cases = {
        {"=12", 12},
        {"=-12", -12},
        {"=+12", 12},
        {"= 7 ", 7},
        {"=12abc", 12},
        {"=1.9", 1},
        {"=5e3", 5},
        {"=abc", 0},
        {"=-", 0},
        {"=- 5", 0},
        {"=0x1F", 0},
        {"=\"42\"", 42},
        {"=70000", 70000},
        {"=2147483647", 2147483647},
        {"=2147483648", 2147483647}, // beyond 32 bits: the nearest limit
        {"=99999999999999999999", 2147483647},
        {"=-2147483648", -2147483647 - 1},
        {"=-99999999999", -2147483647 - 1},
        {"=", -5}, // an empty value counts as absent
        {"", -5},  // a key line without '=' as well
        {nullptr, -5},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        // A null value leaves the key out of the file altogether. The default of -5 differs from
        // every parsed result, so falling back to it cannot be mistaken for a number read.
        const std::string file = c.value ? std::string("[A]\nk") + c.value + "\n" : "[A]\n";
        EXPECT_EQ(PrivateProfile::fromText(file).readInteger("A", "K", -5), c.expected);
    }
}

TEST(PrivateProfile, FindTellsAbsentFromEmpty) {
    const PrivateProfile profile = PrivateProfile::fromText("[A]\nempty=\n");
    // The assertion must stop the test on a null pointer, because the next line dereferences it.
    ASSERT_NE(profile.find("a", "EMPTY"), nullptr);
    EXPECT_EQ(*profile.find("a", "EMPTY"), "");
    EXPECT_EQ(profile.find("a", "missing"), nullptr);
}

TEST(PrivateProfile, FileNameResolvesWhateverItsCase) {
    test::TempDir dir;
    dir.write("kestrum.ini", "[General]\r\nKiloVolts=20\r\n");
    // The file is written in lower case and opened in upper case, which a case-sensitive file
    // system would not match by itself.
    const PrivateProfile profile = PrivateProfile::fromFile(dir.dirWithSlash() + "KESTRUM.INI");
    EXPECT_EQ(profile.readString("General", "KiloVolts", ""), "20");
}

TEST(PrivateProfile, UnreadableFileIsARuntimeFailure) {
    test::TempDir dir;
    // The failure comes while the profile is being built, so no caller gets an empty profile that
    // would answer with defaults.
    EXPECT_THROW(PrivateProfile::fromFile(dir.dirWithSlash() + "MISSING.INI"), RuntimeFailure);
}

} // namespace
} // namespace varnex
