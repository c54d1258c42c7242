#pragma once
// The one seam through which the core talks to the person at the screen:
// message boxes, questions, the mouse pointer, letting pending events run and
// the end of the program. The desktop program answers with real dialogs, the
// command line with standard error, tests with a recording fake.

#include <exception>
#include <string>

namespace varnex {

enum class MessageIcon { Warning, Critical, Information, Question };

enum class Answer { Yes, No, Cancel };

enum class QuestionButtons { YesNo, YesNoCancel };

class UserInterface {
  public:
    virtual ~UserInterface() = default;

    virtual void showMessage(MessageIcon icon, const std::string& text,
                             const std::string& title) = 0;
    virtual Answer ask(MessageIcon icon, const std::string& text, const std::string& title,
                       QuestionButtons buttons, Answer defaultButton) = 0;
    // Hourglass while busy, the normal pointer otherwise.
    virtual void setBusyPointer(bool busy) = 0;
    // Lets queued window events (a Cancel click, a repaint) run once.
    virtual void processEvents() = 0;
    // Called at least every 20 ms while the search waits for its reader
    // processes, so that a window stays responsive (repaints, a Cancel click
    // is queued); the search acts on a Cancel only after each database.
    virtual void keepResponsive() {}
    // Told just before the program ends at once; the end itself unwinds as ProgramEnded.
    virtual void programEnding() {}
};

// Thrown to end the program at once. Only the front ends catch it: the core
// never calls exit(), so every caller up the stack unwinds cleanly.
class ProgramEnded : public std::exception {
  public:
    const char* what() const noexcept override { return "the program ends"; }
};

[[noreturn]] void endProgram(UserInterface& ui);

const char* iconName(MessageIcon icon);

} // namespace varnex
