#include "config/InitFiles.h"

#include "state/Program.h"
#include "support/RecordingUserInterface.h"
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
    InitFilesTest() {
        p.files.ExecutablePath = "/opt/kestrum/bin/varnex-cli";
        p.files.RequestedProgramDirectory = suite.dir.path().string();
    }

    std::vector<std::string> userDataNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(suite.dir.path() / "UserData"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::SuiteDir suite;
    test::RecordingUserInterface ui;
    Program p{ui};
};

TEST_F(InitFilesTest, SetsEveryLocationFromTheProgramDirectory) {
    InitFiles(p);
    ASSERT_FALSE(p.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    const std::string dir = suite.programDirectory();
    const FileLocations& f = p.files;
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
    EXPECT_EQ(f.CalibrationFiles[0], dir + "KESTRUM-KA.CAL");
    EXPECT_EQ(f.CalibrationFiles[3], dir + "KESTRUM-LB.CAL");
    EXPECT_EQ(f.CalibrationFiles[5], dir + "KESTRUM-MB.CAL");
    EXPECT_EQ(f.QuoteChar, "\"");
    EXPECT_EQ(f.CommaChar, ",");
    EXPECT_EQ(f.ColumnSeparator, "\t");
    EXPECT_EQ(fs::current_path(), suite.dir.path().parent_path())
        << "the directory above the suite becomes current";
}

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
        p.files.ExecutablePath = c.executable;
        InitFiles(p);
        EXPECT_EQ(p.files.ProgramName, c.programName);
        EXPECT_EQ(p.files.ExecutableName, c.executableName);
        EXPECT_EQ(p.files.HelpFile, suite.programDirectory() + c.helpFile);
    }
}

TEST_F(InitFilesTest, TheProgramDirectoryIsAbsoluteAndEndsInOneSlash) {
    p.files.RequestedProgramDirectory = suite.programDirectory(); // already with its '/'
    InitFiles(p);
    EXPECT_EQ(p.files.ProgramDirectory, suite.programDirectory());

    fs::current_path(suite.dir.path().parent_path());
    p.files.RequestedProgramDirectory = suite.dir.path().filename().string();
    InitFiles(p);
    EXPECT_EQ(p.files.ProgramDirectory, suite.programDirectory());
}

TEST_F(InitFilesTest, WithoutARequestTheExecutablesDirectoryHoldsTheSuite) {
    p.files.RequestedProgramDirectory.clear();
    p.files.ExecutablePath = suite.path("VARNEX.EXE");
    InitFiles(p);
    EXPECT_FALSE(p.ErrorFlag);
    EXPECT_EQ(p.files.ProgramDirectory, suite.programDirectory());
}

TEST_F(InitFilesTest, TheSiblingProgramReadsTheSuiteDirectoryFromItsOwnIniFile) {
    test::TempDir bin;
    bin.write("Farlink.ini", "[Software]\r\nProgramPath=" + suite.programDirectory() + "\r\n");
    p.files.RequestedProgramDirectory.clear();
    p.files.ExecutablePath = bin.dirWithSlash() + "farlink";
    InitFiles(p);
    EXPECT_FALSE(p.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(p.files.ProgramDirectory, suite.programDirectory());
    EXPECT_EQ(p.files.HelpFile, suite.programDirectory() + "FARLINK.HLP");
}

TEST_F(InitFilesTest, AFirstStartCreatesUserDataWithTheStarterFiles) {
    suite.dir.write("GRIDMIN.DAT", "grid");
    suite.dir.write("xyscan.bas", "basic"); // found whatever the case of its name
    InitFiles(p);
    ASSERT_FALSE(p.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    std::vector<std::string> expected(kRequiredStarterFiles.begin(), kRequiredStarterFiles.end());
    expected.push_back("GRIDMIN.DAT");
    expected.push_back("XYSCAN.BAS");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(userDataNames(), expected);
    EXPECT_EQ(suite.dir.read("UserData/GRIDMIN.DAT"), "grid");
    EXPECT_EQ(suite.dir.read("UserData/SRM.DAT"), suite.dir.read("SRM.DAT"));
}

TEST_F(InitFilesTest, AMissingStarterFileFailsTheFirstStartButNotTheNext) {
    suite.remove("MODAL.DAT");
    InitFiles(p);
    EXPECT_TRUE(p.ErrorFlag);
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{
                               {MessageIcon::Critical, "File not found: " + suite.path("MODAL.DAT"),
                                "InitFiles"}}));
    EXPECT_EQ(userDataNames(), std::vector<std::string>{"SELVAT.DAT"});

    ui.messages.clear();
    InitFiles(p);
    EXPECT_FALSE(p.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(userDataNames(), std::vector<std::string>{"SELVAT.DAT"}) << "never copied again";
}

TEST_F(InitFilesTest, AnyEntryNamedUserDataInAnyCaseCountsAsTheDirectory) {
    for (const char* existing : {"userdata", "USERDATA/"}) {
        SCOPED_TRACE(existing);
        test::SuiteDir other;
        const std::string name(existing);
        if (name.back() == '/')
            fs::create_directory(other.dir.path() / name);
        else
            other.dir.write(name, "a plain file");
        p.files.RequestedProgramDirectory = other.dir.path().string();
        InitFiles(p);
        EXPECT_FALSE(p.ErrorFlag);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_FALSE(fs::exists(other.dir.path() / "UserData"));
    }
}

TEST(MiscChangePath, MakesTheDirectoryPartCurrent) {
    test::SuiteDir suite; // puts the working directory back
    test::RecordingUserInterface ui;
    Program p{ui};
    const fs::path dir = suite.dir.path();
    struct Case {
        std::string path;
        fs::path current;
    };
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
        fs::current_path(dir);
        MiscChangePath(p, c.path);
        EXPECT_FALSE(p.ErrorFlag);
        EXPECT_EQ(fs::current_path(), c.current);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST(MiscChangePath, AMissingDirectoryIsARunTimeFailure) {
    test::SuiteDir suite;
    test::RecordingUserInterface ui;
    Program p{ui};
    const std::string missing = suite.path("missing/");
    MiscChangePath(p, missing + "ELEMENTS.DAT");
    EXPECT_TRUE(p.ErrorFlag);
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{{MessageIcon::Critical,
                                                          "No such file or directory: " + missing,
                                                          "MiscChangePath"}}));
}

class InitCheckFilesTest : public ::testing::Test {
  protected:
    InitCheckFilesTest() { p.files.ProgramDirectory = suite.programDirectory(); }
    test::SuiteDir suite;
    test::RecordingUserInterface ui;
    Program p{ui};
};

TEST_F(InitCheckFilesTest, PassesWhenEveryRequiredFileExistsInAnyCase) {
    fs::rename(suite.dir.path() / "XLINE.DAT", suite.dir.path() / "xline.dat");
    InitCheckFiles(p);
    EXPECT_FALSE(p.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(ui.ended);
}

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
        test::RecordingUserInterface ui;
        Program p{ui};
        p.files.ProgramDirectory = copy.programDirectory();
        EXPECT_THROW(InitCheckFiles(p), ProgramEnded);
        EXPECT_TRUE(ui.ended);
        EXPECT_EQ(ui.messages,
                  (std::vector<RecordedMessage>{
                      {MessageIcon::Warning, "The " + copy.path(c.reported) + " file was not found",
                       "InitCheckFiles"}}));
    }
}

TEST_F(InitCheckFilesTest, ADirectoryIsNotTheFile) {
    suite.remove("ABSORB.DAT");
    fs::create_directory(suite.dir.path() / "ABSORB.DAT");
    EXPECT_THROW(InitCheckFiles(p), ProgramEnded);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The " + suite.path("ABSORB.DAT") + " file was not found");
}

} // namespace
} // namespace varnex
