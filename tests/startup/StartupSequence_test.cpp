/*
 * Drives start-up by calling activate() on a copy of the suite fixture: a load that succeeds, a
 * later call that changes nothing, a failed load that is repeated, and a configuration failure
 * that ends the program. Each test starts with its own copy, message list and log box. It changes
 * files or settings, activates, then checks complete(), the recorded messages and the search
 * controls. A change to a file has to come before the activation that is meant to read it.
 */
#include "startup/ProgramState.h"

#include "support/FakeLogControl.h"
#include "support/RecordingUserInterface.h"
#include "support/SuiteDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace varnex {
namespace {

namespace fs = std::filesystem;

class StartupSequenceTest : public ::testing::Test {
  protected:
    StartupSequenceTest() { program.log.control = &logBox; }

    StartupRequest request() const {
        StartupRequest r;
        r.ExecutablePath = "/opt/kestrum/varnex";
        r.RequestedProgramDirectory = suite.dir.path().string();
        return r;
    }

    // What the log window shows after the next flush.
    std::string shown() {
        IODumpLog(program.log);
        return logBox.text;
    }

    // A user data directory that exists but is a file: the settings pass,
    // the directory list refuses it.
    void userDataIsAFile() {
        suite.dir.write("DATAFILE", "not a directory");
        // The searched text must match the fixture with its CRLF, or edit() throws. Inserting
        // right behind the header puts the key into that section.
        suite.edit("KESTRUM.INI", "[Software]\r\n",
                   "[Software]\r\nUserDataDirectory=" + suite.path("DATAFILE") + "\r\n");
    }

    // The order of these members matters: the initialiser of program calls request(), which reads
    // suite, and takes ui by reference.
    test::SuiteDir suite;
    test::RecordingUserInterface ui;
    ProgramState program{ui, request()};
    test::FakeLogControl logBox;
};

TEST_F(StartupSequenceTest, TheFirstActivationLoadsEverythingAndFillsTheSearchControls) {
    // Starts opposite to the expected value, so the check below proves that the load set it.
    program.session.UseDeadtimeCorrection = false;
    EXPECT_TRUE(program.startup.activate());
    EXPECT_TRUE(program.startup.complete());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(program.config.files.ProgramDirectory, suite.programDirectory());
    EXPECT_EQ(program.session.controls.ComboElement.text(), "Si");
    EXPECT_TRUE(program.session.controls.CheckUseDeadtimeCorrection.checked());
    EXPECT_TRUE(program.session.UseDeadtimeCorrection);
    EXPECT_NE(shown().find("Welcome to varnex,"), std::string::npos);
}

TEST_F(StartupSequenceTest, LaterActivationsDoNothing) {
    ASSERT_TRUE(program.startup.activate());
    fs::remove(suite.dir.path() / "KESTRUM.INI"); // would end a second load
    // Differs from the "Si" a load fills in, so a second load would show.
    program.session.controls.ComboElement.setText("Fe");
    EXPECT_TRUE(program.startup.activate());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(program.session.controls.ComboElement.text(), "Fe");
}

TEST_F(StartupSequenceTest, AFailedSearchControlLoadIsRepeatedWholeAtTheNextActivation) {
    userDataIsAFile();
    EXPECT_FALSE(program.startup.activate());
    EXPECT_FALSE(program.startup.complete());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              (test::RecordedMessage{MessageIcon::Critical, "Path not found", "VarnexLoad"}));

    // The user mends the INI file; the next activation reads it again.
    suite.edit("KESTRUM.INI", "UserDataDirectory=" + suite.path("DATAFILE"),
               "UserDataDirectory=" + suite.path("UserData"));
    // Drops the first attempt's message, so the next check covers the second activation alone.
    ui.messages.clear();
    EXPECT_TRUE(program.startup.activate());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(program.session.controls.Dir1.path(), suite.dir.path().string() + "/UserData");
    const std::string log = shown();
    EXPECT_EQ(log.find("Welcome to"), log.rfind("Welcome to")) << "one banner only";
}

TEST_F(StartupSequenceTest, AConfigurationFailureEndsTheProgram) {
    fs::remove(suite.dir.path() / "XLINE.DAT");
    // Unlike the refused path above, this failure leaves activate() as an exception, after
    // programEnding() has set ui.ended.
    EXPECT_THROW(program.startup.activate(), ProgramEnded);
    EXPECT_TRUE(ui.ended);
    EXPECT_FALSE(program.startup.complete());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "InitCheckFiles");
}

} // namespace
} // namespace varnex
