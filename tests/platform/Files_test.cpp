/*
 * Checks the lookup of paths without regard to case and the ordering of names that goes with it.
 * Each lookup test builds its own temporary directory, and the expected results assume a file
 * system that tells case apart.
 */
#include "platform/Files.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

TEST(ResolveCaseInsensitive, FindsAnExistingEntryWhateverItsCase) {
    test::TempDir dir;
    dir.write("kestrum.ini", "");
    const std::string asked = dir.path().string() + "/KESTRUM.INI";
    EXPECT_EQ(resolveCaseInsensitive(asked), dir.path().string() + "/kestrum.ini");
    EXPECT_TRUE(fileExists(asked));
    EXPECT_FALSE(directoryExists(asked));
}

TEST(ResolveCaseInsensitive, KeepsTheGivenSpellingForANewFile) {
    test::TempDir dir;
    const std::string asked = dir.path().string() + "/CHARGES.DAT";
    EXPECT_EQ(resolveCaseInsensitive(asked), asked);
    EXPECT_FALSE(pathExists(asked));
}

TEST(ResolveCaseInsensitive, PrefersTheExactSpelling) {
    test::TempDir dir;
    // Makes UserData a directory and userdata a file, two entries that differ only in case.
    dir.write("UserData/a", "");
    dir.write("userdata", "");
    EXPECT_EQ(resolveCaseInsensitive(dir.path().string() + "/UserData"),
              dir.path().string() + "/UserData");
    // USERDATA matches neither entry exactly, so either one may be found; only finding nothing is
    // wrong.
    EXPECT_TRUE(directoryExists(dir.path().string() + "/USERDATA") ||
                fileExists(dir.path().string() + "/USERDATA"));
}

TEST(CaseInsensitiveOrder, IgnoresCaseThenKeepsAFixedOrder) {
    EXPECT_TRUE(lessCaseInsensitive("apple", "Banana"));
    EXPECT_FALSE(lessCaseInsensitive("Banana", "apple"));
    // Names equal but for case still get an order, so sorting them gives one fixed result.
    EXPECT_TRUE(lessCaseInsensitive("ABC", "abc"));
    EXPECT_FALSE(lessCaseInsensitive("abc", "ABC"));
    EXPECT_TRUE(equalsCaseInsensitive("Run.MDB", "run.mdb"));
}

} // namespace
} // namespace varnex
