#pragma once
// Headless answers: every message box becomes one line on standard error,
// "[icon] Title: text", and a question takes its default button.

#include "platform/UserInterface.h"

#include <iosfwd>

namespace varnex {

class ConsoleUserInterface : public UserInterface {
  public:
    explicit ConsoleUserInterface(std::ostream& err);

    void showMessage(MessageIcon icon, const std::string& text, const std::string& title) override;
    Answer ask(MessageIcon icon, const std::string& text, const std::string& title,
               QuestionButtons buttons, Answer defaultButton) override;
    void setBusyPointer(bool) override {}
    void processEvents() override {}

  private:
    std::ostream& err_;
};

const char* answerName(Answer answer);

} // namespace varnex
