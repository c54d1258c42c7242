#include "platform/ConsoleUserInterface.h"

#include <ostream>

namespace varnex {

namespace {

// One message, one line: a line break inside the text (a path may hold one)
// is written as the two characters \n, so scripts can read messages line by line.
std::string oneLine(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n' || text[i] == '\r')
            line += "\\n";
        else
            line += text[i];
    }
    return line;
}

} // namespace

ConsoleUserInterface::ConsoleUserInterface(std::ostream& err) : err_(err) {}

void ConsoleUserInterface::showMessage(MessageIcon icon, const std::string& text,
                                       const std::string& title) {
    err_ << '[' << iconName(icon) << "] " << oneLine(title) << ": " << oneLine(text) << '\n'
         << std::flush;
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
