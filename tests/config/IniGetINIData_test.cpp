/*
 * Looks up single ini values with InitGetINIData and checks the returned text, the error flag and
 * the messages.
 */
#include "config/ini/InitGetINIData.h"

#include "support/RecordingUserInterface.h"
#include "support/StartupState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnex {
namespace {

using test::RecordedMessage;

class GetIniData : public ::testing::Test {
  protected:
    test::TempDir dir;
    test::RecordingUserInterface ui;
    // Holds a reference to ui, so ui must be declared before it.
    test::StartupState p{ui};
};

TEST_F(GetIniData, ReadsOneValueWithItsDefault) {
    dir.write("farlink.ini", "[Software]\r\nProgramPath=/opt/suite/\r\nEmpty=\r\n");
    const std::string file = dir.dirWithSlash() + "Farlink.ini";
    // The file name, section and key differ in case from what was written, yet the value is found.
    EXPECT_EQ(InitGetINIData(p.failure, file, "software", "programpath", "x"), "/opt/suite/");
    EXPECT_EQ(InitGetINIData(p.failure, file, "Software", "Missing", "C:/Kestrum/"), "C:/Kestrum/");
    // A key that is present but empty gives empty text; the default is only for a missing key.
    EXPECT_EQ(InitGetINIData(p.failure, file, "Software", "Empty", "x"), "");
    EXPECT_FALSE(p.failure.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GetIniData, CutsTheValueToTheBuffer) {
    dir.write("A.INI", "[S]\nk=" + std::string(400, 'v') + "\n");
    // Of the 400 characters the first 254 are kept.
    EXPECT_EQ(InitGetINIData(p.failure, dir.dirWithSlash() + "A.INI", "S", "k", ""),
              std::string(254, 'v'));
}

TEST_F(GetIniData, AMissingFileIsReportedAndGivesEmptyText) {
    const std::string file = dir.dirWithSlash() + "Farlink.ini";
    // The default is not used when the file itself is missing.
    EXPECT_EQ(InitGetINIData(p.failure, file, "Software", "ProgramPath", "default"), "");
    EXPECT_TRUE(p.failure.ErrorFlag);
    EXPECT_FALSE(ui.ended);
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{
                  {MessageIcon::Warning, "Unable to open file " + file, "InitGetINIData"}}));
}

} // namespace
} // namespace varnex
