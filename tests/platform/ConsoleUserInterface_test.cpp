/*
 * Drives the console front end with a string stream in place of standard error and compares the
 * exact bytes written. Messages, control characters in them and questions each have a test, and
 * the last one checks how the program is ended through the same interface.
 */
#include "platform/ConsoleUserInterface.h"

#include <gtest/gtest.h>

#include <sstream>

namespace varnex {
namespace {

TEST(ConsoleUserInterface, WritesOneLinePerMessage) {
    std::ostringstream err;
    ConsoleUserInterface ui(err);
    ui.showMessage(MessageIcon::Warning, "Unable to open file /x/KESTRUM.INI", "InitINI");
    ui.showMessage(MessageIcon::Critical, "Overflow", "InitINI");
    EXPECT_EQ(err.str(), "[warning] InitINI: Unable to open file /x/KESTRUM.INI\n"
                         "[critical] InitINI: Overflow\n");
}

TEST(ConsoleUserInterface, KeepsAMessageWithLineBreaksOnOneLine) {
    std::ostringstream err;
    ConsoleUserInterface ui(err);
    // The pair \r\n comes out as a single escaped \n, while a lone \r keeps an escape of its own
    // in the next test.
    ui.showMessage(MessageIcon::Warning, "The /data/odd\nname/XLINE.DAT file\r\nwas not found",
                   "InitCheckFiles");
    EXPECT_EQ(err.str(),
              "[warning] InitCheckFiles: The /data/odd\\nname/XLINE.DAT file\\nwas not found\n");
}

TEST(ConsoleUserInterface, EscapesWhatWouldActOnTheTerminal) {
    std::ostringstream err;
    ConsoleUserInterface ui(err);
    // The literal is split after \x9b because a hex escape takes every hex digit that follows, and
    // the 2 of "2J" is one.
    ui.showMessage(MessageIcon::Critical,
                   "/data/\x1b]0;title\a\x9b"
                   "2Jrun\r.mdb is damaged",
                   "VarnexSearch");
    EXPECT_EQ(err.str(),
              "[critical] VarnexSearch: /data/\\e]0;title\\x07\\x9b2Jrun\\r.mdb is damaged\n");
}

TEST(ConsoleUserInterface, AnswersAQuestionWithItsDefaultButton) {
    std::ostringstream err;
    ConsoleUserInterface ui(err);
    // Nothing is read from a user: the last argument, the default button, is the answer, and it is
    // logged below the question.
    EXPECT_EQ(ui.ask(MessageIcon::Question, "Replace it?", "IOGetFileName",
                     QuestionButtons::YesNoCancel, Answer::No),
              Answer::No);
    EXPECT_EQ(err.str(), "[question] IOGetFileName: Replace it?\n  answered: No\n");
}

TEST(EndProgram, UnwindsAsProgramEndedAfterTellingTheFrontEnd) {
    struct Ui : ConsoleUserInterface {
        using ConsoleUserInterface::ConsoleUserInterface;
        void programEnding() override { told = true; }
        bool told = false;
    };
    std::ostringstream err;
    Ui ui(err);
    // Both checks are needed: the exception unwinds the stack, and told shows that programEnding
    // ran before control left endProgram.
    EXPECT_THROW(endProgram(ui), ProgramEnded);
    EXPECT_TRUE(ui.told);
}

} // namespace
} // namespace varnex
