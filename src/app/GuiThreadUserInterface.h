#pragma once
// The user-interface seam as the search's worker thread calls it: every
// message box, question and dialog is carried to the GUI thread, answered
// there by the windows' own interface, and the answer handed back. Calls from
// the GUI thread go straight through.

#include "platform/UserInterface.h"

#include <QObject>

#include <atomic>
#include <functional>

namespace varnex::app {

class GuiThreadUserInterface : public UserInterface {
  public:
    // whilePaused runs on the worker each time the search lets events run or
    // waits for its readers.
    GuiThreadUserInterface(UserInterface& gui, std::function<void()> whilePaused);

    // From now on the worker is answered at once, as by a user who cancels
    // every dialog: the windows are going away.
    void abandon() { abandoned_ = true; }
    void resume() { abandoned_ = false; }

    void showMessage(MessageIcon icon, const std::string& text, const std::string& title) override;
    Answer ask(MessageIcon icon, const std::string& text, const std::string& title,
               QuestionButtons buttons, Answer defaultButton) override;
    void setBusyPointer(bool busy) override;
    // On the worker: waits until the GUI thread has taken everything the
    // search sent it so far.
    void processEvents() override;
    void keepResponsive() override;
    void programEnding() override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    void startProgram(const std::string& program, const std::vector<std::string>& args) override;
    bool openDocument(const std::string& path) override;

  private:
    // A call with an answer; abandonedAnswer once abandoned.
    template <class Call> auto answer(Call call, decltype(call()) abandonedAnswer);
    template <class Call> void tell(Call call);

    UserInterface& gui_;
    std::function<void()> whilePaused_;
    QObject guiThread_; // created in the GUI thread, where the calls run
    std::atomic<bool> abandoned_ = false;
};

} // namespace varnex::app
