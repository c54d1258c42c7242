#pragma once
// A user interface that shows nothing and keeps the messages it is given:
// the survey runs the search's own routines for each series and keeps what
// they would have shown as the series' reason, instead of stopping on it.

#include "platform/UserInterface.h"

#include <string>
#include <vector>

namespace varnex::survey {

class CollectedMessages : public UserInterface {
  public:
    void showMessage(MessageIcon icon, const std::string& text, const std::string& title) override;
    Answer ask(MessageIcon icon, const std::string& text, const std::string& title,
               QuestionButtons buttons, Answer defaultButton) override;
    void setBusyPointer(bool) override {}
    void processEvents() override {}

    // The messages since the last take, in order, joined by "; "; empties them.
    std::string take();

  private:
    std::vector<std::string> messages_;
};

} // namespace varnex::survey
