#include "platform/ConsoleUserInterface.h"

#include "platform/EscapedText.h"

#include <ostream>

namespace varnex {

namespace {

// One message, one line: a line break inside the text (the suite's messages
// hold some) is written as the two characters \n, so scripts can read
// messages line by line; other control characters and bytes that are not
// UTF-8 are escaped too, so that nothing in a message acts on the terminal.
std::string oneLine(const std::string& text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lines += text[i];
    return escapedControls(lines);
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
