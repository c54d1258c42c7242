#include "config/InitGetINIData.h"

#include "state/Program.h"
#include "support/RecordingUserInterface.h"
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
    Program p{ui};
};

TEST_F(GetIniData, ReadsOneValueWithItsDefault) {
    dir.write("farlink.ini", "[Software]\r\nProgramPath=/opt/suite/\r\nEmpty=\r\n");
    const std::string file = dir.dirWithSlash() + "Farlink.ini";
    EXPECT_EQ(InitGetINIData(p, file, "software", "programpath", "x"), "/opt/suite/");
    EXPECT_EQ(InitGetINIData(p, file, "Software", "Missing", "C:/Kestrum/"), "C:/Kestrum/");
    EXPECT_EQ(InitGetINIData(p, file, "Software", "Empty", "x"), "");
    EXPECT_FALSE(p.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GetIniData, CutsTheValueToTheBuffer) {
    dir.write("A.INI", "[S]\nk=" + std::string(400, 'v') + "\n");
    EXPECT_EQ(InitGetINIData(p, dir.dirWithSlash() + "A.INI", "S", "k", ""), std::string(254, 'v'));
}

TEST_F(GetIniData, AMissingFileIsReportedAndGivesEmptyText) {
    const std::string file = dir.dirWithSlash() + "Farlink.ini";
    EXPECT_EQ(InitGetINIData(p, file, "Software", "ProgramPath", "default"), "");
    EXPECT_TRUE(p.ErrorFlag);
    EXPECT_FALSE(ui.ended);
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{
                  {MessageIcon::Warning, "Unable to open file " + file, "InitGetINIData"}}));
}

} // namespace
} // namespace varnex
