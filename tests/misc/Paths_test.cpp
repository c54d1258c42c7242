/*
 * Paths are split into directory and file name, checked against reserved names, and used to change
 * the working directory. Only a slash separates, and whatever follows the last one is the file
 * name, even if it is a directory on disk. MiscCheckName and MiscChangePath do not throw here but
 * set ErrorFlag and show a message. The working directory belongs to the whole process, so
 * SuiteDir has to restore it.
 */
#include "misc/Paths.h"

#include "failure/FailureReporter.h"
#include "support/RecordingUserInterface.h"
#include "support/SuiteDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace varnex {
namespace {

namespace fs = std::filesystem;

struct PathCase {
    std::string path;
    std::string fileName;
    std::string directory;
};

TEST(PathParts, SplitAtTheLastSlash) {
    // The directory is found by searching for the file name from the left, not by cutting at the
    // last slash. In /a/RUN/x/RUN the name RUN first stands on its own after /a/, so the result is
    // /a/ and the rest is lost.
    const std::vector<PathCase> cases{
        {"/DATA/RUN1.MDB", "RUN1.MDB", "/DATA/"},
        {"/DATA/", "", ""}, // a path ending in '/' has no directory part either
        {"RUN1.MDB", "RUN1.MDB", ""},
        {"", "", ""},
        {"/RUN/RUN", "RUN", "/"}, // the part ends before the name's first place
        {"/a/RUN/x/RUN", "RUN", "/a/"},
        {"/home/e", "e", "/home/"}, // never inside another name
        {"/opt/kestrum/RUN/xRUN/RUN", "RUN", "/opt/kestrum/"},
        {"/", "", ""},
        {"C:NAME", "C:NAME", ""},
        {"/opt/Kestrum", "Kestrum", "/opt/"},
        {"dir\\file", "dir\\file", ""}, // only '/' separates
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(MiscGetFileNameOnly(c.path), c.fileName) << c.path;
        EXPECT_EQ(MiscGetPathOnly(c.path), c.directory) << c.path;
    }
}

class MiscCheckNameTest : public ::testing::Test {
  protected:
    test::RecordingUserInterface ui;
    FailureReporter failure{ui};

    // Returns whether the path was refused, and also checks that a message appears exactly when
    // the flag is set.
    bool refused(int mode, const std::string& path) {
        // Flipping the flag makes calls start from either state, so a result left over from before
        // would show.
        failure.ErrorFlag = !failure.ErrorFlag; // whatever it was, it is cleared on entry
        // Messages of earlier calls would spoil the comparison below.
        ui.messages.clear();
        MiscCheckName(failure, mode, path);
        EXPECT_EQ(ui.messages.empty(), !failure.ErrorFlag) << path;
        return failure.ErrorFlag;
    }
};

TEST_F(MiscCheckNameTest, RefusesAReservedNameWithAWarning) {
    const std::string path = "/home/op/KESTRUM.OUT";
    EXPECT_TRUE(refused(0, path));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              (test::RecordedMessage{MessageIcon::Warning,
                                     "Filename /home/op/KESTRUM.OUT is a reserved filename, "
                                     "please select another filename",
                                     "MiscCheckName"}));
}

TEST_F(MiscCheckNameTest, MatchesUpperCaseSubstringsOnly) {
    // The reserved names are searched for anywhere in the path with case respected.
    // MYSCALERS.DAT.bak is refused because it contains SCALERS.DAT, and a directory name counts as
    // much as a file name.
    const std::vector<std::pair<std::string, bool>> cases{
        {"/home/op/kestrum.out", false},
        {"/home/op/Kestrum.out", false},
        {"/KESTRUM.x/log.txt", true}, // anywhere in the path
        {"/home/op/MYSCALERS.DAT.bak", true},
        {"/home/op/KESTRUM", false}, // the stem needs its point
        {"/home/op/KESTRUMHLP.INI", true},
        {"/home/op/VARNEX.OUT", true},
        {"/home/op/run.mdb", false},
        {"/home/op/log.out", false},
        {"", false},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(refused(0, path), expected) << path;
}

// Mode 1 lets STANDARD.MDB pass and mode 2 USER.MDB, while mode 0 lets neither.
TEST_F(MiscCheckNameTest, ModesOneAndTwoLetTheirDatabasePass) {
    EXPECT_TRUE(refused(0, "/d/STANDARD.MDB"));
    EXPECT_FALSE(refused(1, "/d/STANDARD.MDB"));
    EXPECT_TRUE(refused(2, "/d/STANDARD.MDB"));
    EXPECT_TRUE(refused(0, "/d/USER.MDB"));
    EXPECT_TRUE(refused(1, "/d/USER.MDB"));
    EXPECT_FALSE(refused(2, "/d/USER.MDB"));
    // The permitted name is passed over and the search goes on, so JEOLOX.MDB further along still
    // refuses the path.
    EXPECT_TRUE(refused(1, "/d/STANDARD.MDB/JEOLOX.MDB")); // only the one name passes
}

TEST_F(MiscCheckNameTest, RefusesEveryNameOfTheList) {
    const auto names = MiscReservedNames();
    // The count is fixed here, so adding or removing a reserved name needs a change to this line.
    EXPECT_EQ(names.size(), 23u);
    for (std::string_view name : names)
        EXPECT_TRUE(refused(0, "/tmp/" + std::string(name))) << name;
    // The loop above tests the list against itself and would not miss a name taken out. These are
    // therefore asked for by name.
    for (const char* required : {"STANDARD.MDB", "JEOLOX.MDB", "JEOLEL.MDB", "ELEMENTS.DAT",
                                 "CRYSTALS.DAT", "MOTORS.DAT", "SCALERS.DAT", "KESTRUM."})
        EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
}

TEST(MiscChangePath, MakesTheDirectoryPartCurrent) {
    test::SuiteDir suite; // puts the working directory back
    test::RecordingUserInterface ui;
    FailureReporter failure{ui};
    const fs::path dir = suite.dir.path();
    struct Case {
        std::string path;
        fs::path current;
    };
    // A directory given without a closing slash is taken for a file name, so its parent becomes
    // current. For the same reason /varnex leads to the root.
    const Case cases[] = {
        {(dir / "ELEMENTS.DAT").string(), dir},
        {"  " + dir.string() + "/ELEMENTS.DAT  ", dir}, // blanks trimmed
        {"/", dir},                                     // no directory part: left alone
        {"ELEMENTS.DAT", dir},
        {"   ", dir},
        {dir.string(), dir.parent_path()},
        {"/varnex", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case starts from dir, so the cases that change nothing can expect to find it again.
        fs::current_path(dir);
        MiscChangePath(failure, c.path);
        EXPECT_FALSE(failure.ErrorFlag);
        EXPECT_EQ(fs::current_path(), c.current);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST(MiscChangePath, AMissingDirectoryIsARunTimeFailure) {
    test::SuiteDir suite;
    test::RecordingUserInterface ui;
    FailureReporter failure{ui};
    // The closing slash belongs to the directory part and therefore appears in the message, while
    // the file name does not.
    const std::string missing = suite.path("missing/");
    MiscChangePath(failure, missing + "ELEMENTS.DAT");
    EXPECT_TRUE(failure.ErrorFlag);
    EXPECT_EQ(ui.messages, (std::vector<test::RecordedMessage>{
                               {MessageIcon::Critical, "No such file or directory: " + missing,
                                "MiscChangePath"}}));
}

} // namespace
} // namespace varnex
