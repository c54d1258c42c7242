#pragma once
// A UserInterface that records every message and answers questions from a script.

#include "platform/UserInterface.h"

#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace varnex::test {

struct RecordedMessage {
    MessageIcon icon;
    std::string text;
    std::string title;
    bool operator==(const RecordedMessage&) const = default;
};

// Shows a recorded message readably in test failure output.
void PrintTo(const RecordedMessage& m, std::ostream* os);

class RecordingUserInterface : public UserInterface {
  public:
    void showMessage(MessageIcon icon, const std::string& text, const std::string& title) override;
    // Answers with the next scripted answer, else with the default button.
    Answer ask(MessageIcon icon, const std::string& text, const std::string& title,
               QuestionButtons buttons, Answer defaultButton) override;
    void setBusyPointer(bool busy) override { busy_ = busy; }
    void processEvents() override;
    void programEnding() override { ended = true; }
    // The next scripted file or font choice (nothing: a cancel), else a cancel.
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    // Records the program instead of starting it; startFailure makes it fail.
    void startProgram(const std::string& program, const std::vector<std::string>& args) override;
    bool openDocument(const std::string& path) override;

    std::deque<std::optional<std::string>> scriptedFiles;
    std::vector<FileDialogRequest> fileDialogs;
    std::deque<std::optional<FontChoice>> scriptedFonts;
    std::vector<FontChoice> fontDialogs;
    struct StartedProgram {
        std::string program;
        std::vector<std::string> args;
    };
    std::vector<StartedProgram> startedPrograms;
    std::string startFailure;
    bool hasDocumentOpener = false;
    std::vector<std::string> openedDocuments;
    void keepResponsive() override;

    std::vector<RecordedMessage> messages;
    std::vector<RecordedMessage> questions;
    std::deque<Answer> scriptedAnswers;
    bool ended = false;
    int processEventsCalls = 0;
    int keepResponsiveCalls = 0; // while the search waited for its readers
    // Runs inside processEvents, e.g. to press Cancel while a search runs.
    std::function<void()> onProcessEvents;
    // Runs inside keepResponsive, e.g. to press Cancel while the search waits for a reader.
    std::function<void()> onKeepResponsive;
    bool busy() const { return busy_; }

  private:
    bool busy_ = false;
};

// The messages of a routine that refused with one warning.
inline std::vector<RecordedMessage> oneWarning(const std::string& text, const std::string& title) {
    return {{MessageIcon::Warning, text, title}};
}

} // namespace varnex::test
