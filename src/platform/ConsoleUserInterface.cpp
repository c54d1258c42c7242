#include "platform/ConsoleUserInterface.h"

#include <ostream>

namespace varnex {

ConsoleUserInterface::ConsoleUserInterface(std::ostream& err) : err_(err) {}

void ConsoleUserInterface::showMessage(MessageIcon icon, const std::string& text,
                                       const std::string& title) {
    err_ << '[' << iconName(icon) << "] " << title << ": " << text << '\n' << std::flush;
}

Answer ConsoleUserInterface::ask(MessageIcon icon, const std::string& text,
                                 const std::string& title, QuestionButtons, Answer defaultButton) {
    showMessage(icon, text, title);
    err_ << "  answered: " << answerName(defaultButton) << '\n' << std::flush;
    return defaultButton;
}

const char* answerName(Answer answer) {
    switch (answer) {
    case Answer::Yes:
        return "Yes";
    case Answer::No:
        return "No";
    case Answer::Cancel:
        return "Cancel";
    }
    return "Cancel";
}

} // namespace varnex
