/*
 * Checks how the program finds its directory and files at start-up, and how it sets up the
 * UserData directory. InitFiles turns the start-up request into a set of absolute locations and,
 * on a first start, copies starter files; it reports failure through ErrorFlag and returns.
 * InitCheckFiles needs only the program directory, looks for the required files there and ends the
 * program with an exception at the first one missing. Both groups of tests work on temporary
 * copies of the suite, so they can remove or rename files freely.
 */
#include "config/files/InitFiles.h"

#include "support/RecordingUserInterface.h"
#include "support/StartupState.h"
#include "support/SuiteDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace varnex {
namespace {

using test::RecordedMessage;

class InitFilesTest : public ::testing::Test {
  protected:
    // The requested directory decides where the suite is looked for; from the executable path
    // these tests need only the program's name.
    InitFilesTest() {
        p.startup.request.ExecutablePath = "/opt/kestrum/bin/varnex-cli";
        p.startup.request.RequestedProgramDirectory = suite.dir.path().string();
    }

    // Directory iteration has no fixed order, so the names are sorted before they are compared. It
    // throws if UserData does not exist.
    std::vector<std::string> userDataNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(suite.dir.path() / "UserData"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::SuiteDir suite;
    test::RecordingUserInterface ui;
    test::StartupState p{ui};
};

// The directory ends in a slash, so each file name is simply appended to it. UserDataDirectory
// itself has no slash at the end.
TEST_F(InitFilesTest, SetsEveryLocationFromTheProgramDirectory) {
    InitFiles(p.startup);
    ASSERT_FALSE(p.failure.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    const std::string dir = suite.programDirectory();
    const FileLocations& f = p.config.files;
    EXPECT_EQ(f.ProgramDirectory, dir);
    EXPECT_EQ(f.ProgramName, "Varnex-cli");
    EXPECT_EQ(f.ExecutableName, "varnex-cli");
    EXPECT_EQ(f.HelpFile, dir + "KESTRUM.HLP");
    EXPECT_EQ(f.MainINIFile, dir + "KESTRUM.INI");
    EXPECT_EQ(f.StandardDatabaseFile, dir + "STANDARD.MDB");
    EXPECT_EQ(f.XLineFile, dir + "XLINE.DAT");
    EXPECT_EQ(f.EmpPhaFile, dir + "EMPPHA.DAT");
    EXPECT_EQ(f.CrystalsFile, dir + "CRYSTALS.DAT");
    EXPECT_EQ(f.ScalersFile, dir + "SCALERS.DAT");
    EXPECT_EQ(f.ChargesFile, dir + "CHARGES.DAT");
    EXPECT_EQ(f.DetectorsFile, dir + "DETECTORS.DAT");
    EXPECT_EQ(f.UserDataDirectory, dir + "UserData");
    // The calibration files follow the order of the X-ray lines, with KA at index 0, LB at 3 and
    // MB at 5.
    EXPECT_EQ(f.CalibrationFiles[0], dir + "KESTRUM-KA.CAL");
    EXPECT_EQ(f.CalibrationFiles[3], dir + "KESTRUM-LB.CAL");
    EXPECT_EQ(f.CalibrationFiles[5], dir + "KESTRUM-MB.CAL");
    EXPECT_EQ(f.QuoteChar, "\"");
    EXPECT_EQ(f.CommaChar, ",");
    EXPECT_EQ(f.ColumnSeparator, "\t");
    // InitFiles changes the current directory of the whole process, and it stays changed after the
    // test. A later test that uses a relative path must set its own starting point.
    EXPECT_EQ(fs::current_path(), suite.dir.path().parent_path())
        << "the directory above the suite becomes current";
}

// The extension is dropped and ExecutableName keeps its case, while ProgramName gets one capital
// followed by lower case: VARNEX.EXE gives VARNEX and Varnex. Both varnex names share KESTRUM.HLP;
// lumetra has a help file of its own.
TEST_F(InitFilesTest, NamesTheProgramAfterItsExecutable) {
    struct Case {
        const char* executable;
        const char* programName;
        const char* executableName;
        const char* helpFile;
    };
    const Case cases[] = {
        {"/opt/VARNEX.EXE", "Varnex", "VARNEX", "KESTRUM.HLP"},
        {"/opt/varnex-cli", "Varnex-cli", "varnex-cli", "KESTRUM.HLP"},
        {"/opt/lumetra", "Lumetra", "lumetra", "LUMETRA.HLP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executable);
        p.startup.request.ExecutablePath = c.executable;
        InitFiles(p.startup);
        EXPECT_EQ(p.config.files.ProgramName, c.programName);
        EXPECT_EQ(p.config.files.ExecutableName, c.executableName);
        EXPECT_EQ(p.config.files.HelpFile, suite.programDirectory() + c.helpFile);
    }
}

// A directory that already ends in a slash gets no second one, and a bare directory name is
// resolved against the current directory.
TEST_F(InitFilesTest, TheProgramDirectoryIsAbsoluteAndEndsInOneSlash) {
    p.startup.request.RequestedProgramDirectory = suite.programDirectory(); // already with its '/'
    InitFiles(p.startup);
    EXPECT_EQ(p.config.files.ProgramDirectory, suite.programDirectory());

    // Makes the parent current, so that the suite's last path component alone is a valid relative
    // path.
    fs::current_path(suite.dir.path().parent_path());
    p.startup.request.RequestedProgramDirectory = suite.dir.path().filename().string();
    InitFiles(p.startup);
    EXPECT_EQ(p.config.files.ProgramDirectory, suite.programDirectory());
}

// With an empty request the directory part of ExecutablePath is used instead.
TEST_F(InitFilesTest, WithoutARequestTheExecutablesDirectoryHoldsTheSuite) {
    p.startup.request.RequestedProgramDirectory.clear();
    p.startup.request.ExecutablePath = suite.path("VARNEX.EXE");
    InitFiles(p.startup);
    EXPECT_FALSE(p.failure.ErrorFlag);
    EXPECT_EQ(p.config.files.ProgramDirectory, suite.programDirectory());
}

// The directory of farlink holds no suite, only an INI file whose ProgramPath under [Software]
// leads to it. The help file is still named after the program, but is placed in the suite
// directory.
TEST_F(InitFilesTest, TheSiblingProgramReadsTheSuiteDirectoryFromItsOwnIniFile) {
    test::TempDir bin;
    bin.write("Farlink.ini", "[Software]\r\nProgramPath=" + suite.programDirectory() + "\r\n");
    p.startup.request.RequestedProgramDirectory.clear();
    p.startup.request.ExecutablePath = bin.dirWithSlash() + "farlink";
    InitFiles(p.startup);
    EXPECT_FALSE(p.failure.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(p.config.files.ProgramDirectory, suite.programDirectory());
    EXPECT_EQ(p.config.files.HelpFile, suite.programDirectory() + "FARLINK.HLP");
}

// The suite copy starts without UserData. The two files written here are not on the required list,
// yet they are copied when present, and the copy of xyscan.bas gets the upper-case name
// XYSCAN.BAS.
TEST_F(InitFilesTest, AFirstStartCreatesUserDataWithTheStarterFiles) {
    suite.dir.write("GRIDMIN.DAT", "grid");
    suite.dir.write("xyscan.bas", "basic"); // found whatever the case of its name
    InitFiles(p.startup);
    ASSERT_FALSE(p.failure.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    // Built from the program's own list, so a new required starter file is expected here without a
    // change to the test.
    std::vector<std::string> expected(kRequiredStarterFiles.begin(), kRequiredStarterFiles.end());
    expected.push_back("GRIDMIN.DAT");
    expected.push_back("XYSCAN.BAS");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(userDataNames(), expected);
    EXPECT_EQ(suite.dir.read("UserData/GRIDMIN.DAT"), "grid");
    EXPECT_EQ(suite.dir.read("UserData/SRM.DAT"), suite.dir.read("SRM.DAT"));
}

// Copying stops at the first missing file: SELVAT.DAT is already in UserData when MODAL.DAT fails.
// The directory now exists, so the next start takes it as set up and succeeds with that one file.
TEST_F(InitFilesTest, AMissingStarterFileFailsTheFirstStartButNotTheNext) {
    suite.remove("MODAL.DAT");
    InitFiles(p.startup);
    EXPECT_TRUE(p.failure.ErrorFlag);
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{
                               {MessageIcon::Critical, "File not found: " + suite.path("MODAL.DAT"),
                                "InitFiles"}}));
    EXPECT_EQ(userDataNames(), std::vector<std::string>{"SELVAT.DAT"});

    ui.messages.clear();
    // The test clears only the messages; InitFiles itself has to reset the ErrorFlag left by the
    // failed start.
    InitFiles(p.startup);
    EXPECT_FALSE(p.failure.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(userDataNames(), std::vector<std::string>{"SELVAT.DAT"}) << "never copied again";
}

// Even a plain file of that name prevents the directory from being created. The last check needs a
// file system that tells upper from lower case, since otherwise UserData would match the existing
// entry.
TEST_F(InitFilesTest, AnyEntryNamedUserDataInAnyCaseCountsAsTheDirectory) {
    for (const char* existing : {"userdata", "USERDATA/"}) {
        SCOPED_TRACE(existing);
        // A new copy for each round, because the entry made in the previous one would count as the
        // directory again.
        test::SuiteDir other;
        const std::string name(existing);
        // A slash at the end of the name marks the round that makes a directory; the other makes a
        // file.
        if (name.back() == '/')
            fs::create_directory(other.dir.path() / name);
        else
            other.dir.write(name, "a plain file");
        p.startup.request.RequestedProgramDirectory = other.dir.path().string();
        InitFiles(p.startup);
        EXPECT_FALSE(p.failure.ErrorFlag);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_FALSE(fs::exists(other.dir.path() / "UserData"));
    }
}

class InitCheckFilesTest : public ::testing::Test {
  protected:
    // Sets by hand the one location the check depends on, so these tests do not need InitFiles to
    // work.
    InitCheckFilesTest() { p.config.files.ProgramDirectory = suite.programDirectory(); }
    test::SuiteDir suite;
    test::RecordingUserInterface ui;
    test::StartupState p{ui};
};

// Renaming one required file to lower case must not make it count as missing.
TEST_F(InitCheckFilesTest, PassesWhenEveryRequiredFileExistsInAnyCase) {
    fs::rename(suite.dir.path() / "XLINE.DAT", suite.dir.path() / "xline.dat");
    InitCheckFiles(p.failure, p.config.files);
    EXPECT_FALSE(p.failure.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(ui.ended);
}

// The rows with two missing files pin down the order of the check: STANDARD.MDB is looked for
// before XLINE.DAT, and ELEMENTS.DAT before EMPMAC.DAT.
TEST_F(InitCheckFilesTest, EndsAtTheFirstMissingFile) {
    struct Case {
        std::vector<std::string> missing;
        std::string reported;
    };
    const Case cases[] = {
        {{"XEDGE.DAT"}, "XEDGE.DAT"},
        {{"STANDARD.MDB", "XLINE.DAT"}, "STANDARD.MDB"},
        {{"EMPPHA.DAT"}, "EMPPHA.DAT"},
        {{"ELEMENTS.DAT", "EMPMAC.DAT"}, "ELEMENTS.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        test::SuiteDir copy;
        for (const std::string& name : c.missing)
            copy.remove(name);
        // Each row has its own recorder and reporter, so an ended flag or message from an earlier
        // row cannot make a later one pass.
        test::RecordingUserInterface copyUi;
        FailureReporter failure{copyUi};
        FileLocations files;
        files.ProgramDirectory = copy.programDirectory();
        EXPECT_THROW(InitCheckFiles(failure, files), ProgramEnded);
        EXPECT_TRUE(copyUi.ended);
        EXPECT_EQ(copyUi.messages,
                  (std::vector<RecordedMessage>{
                      {MessageIcon::Warning, "The " + copy.path(c.reported) + " file was not found",
                       "InitCheckFiles"}}));
    }
}

// A directory with the right name is reported just like a missing file.
TEST_F(InitCheckFilesTest, ADirectoryIsNotTheFile) {
    suite.remove("ABSORB.DAT");
    fs::create_directory(suite.dir.path() / "ABSORB.DAT");
    EXPECT_THROW(InitCheckFiles(p.failure, p.config.files), ProgramEnded);
    // Stops the test if there is no message, as the next line reads the first one.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The " + suite.path("ABSORB.DAT") + " file was not found");
}

} // namespace
} // namespace varnex
