#include "support/RecordingUserInterface.h"

#include <ostream>

namespace varnex::test {

void PrintTo(const RecordedMessage& m, std::ostream* os) {
    *os << '[' << iconName(m.icon) << "] " << m.title << ": " << m.text;
}

void RecordingUserInterface::showMessage(MessageIcon icon, const std::string& text,
                                         const std::string& title) {
    messages.push_back({icon, text, title});
}

Answer RecordingUserInterface::ask(MessageIcon icon, const std::string& text,
                                   const std::string& title, QuestionButtons,
                                   Answer defaultButton) {
    questions.push_back({icon, text, title});
    if (scriptedAnswers.empty())
        return defaultButton;
    Answer a = scriptedAnswers.front();
    scriptedAnswers.pop_front();
    return a;
}

void RecordingUserInterface::processEvents() {
    ++processEventsCalls;
    if (onProcessEvents)
        onProcessEvents();
}

} // namespace varnex::test
