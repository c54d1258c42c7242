#include "survey/CollectedMessages.h"

namespace varnex::survey {

void CollectedMessages::showMessage(MessageIcon, const std::string& text, const std::string&) {
    messages_.push_back(text);
}

// Nothing is asked in a survey; should a routine ask, it gets its default.
Answer CollectedMessages::ask(MessageIcon, const std::string& text, const std::string&,
                              QuestionButtons, Answer defaultButton) {
    messages_.push_back(text);
    return defaultButton;
}

std::string CollectedMessages::take() {
    std::string joined;
    for (const std::string& message : messages_) {
        if (!joined.empty())
            joined += "; ";
        joined += message;
    }
    messages_.clear();
    return joined;
}

} // namespace varnex::survey
