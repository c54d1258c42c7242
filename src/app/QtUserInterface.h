#pragma once
// The user-interface seam answered with real dialogs: message boxes with the
// suite's icons and titles, the file and font dialogs, the busy pointer, the
// desktop's own document opener. Called on the GUI thread only (the search's
// worker reaches it through GuiThreadUserInterface).

#include "platform/UserInterface.h"

namespace varnex::app {

class QtUserInterface : public UserInterface {
  public:
    void showMessage(MessageIcon icon, const std::string& text, const std::string& title) override;
    Answer ask(MessageIcon icon, const std::string& text, const std::string& title,
               QuestionButtons buttons, Answer defaultButton) override;
    void setBusyPointer(bool busy) override;
    void processEvents() override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    bool openDocument(const std::string& path) override;

  private:
    bool busy_ = false;
};

} // namespace varnex::app
