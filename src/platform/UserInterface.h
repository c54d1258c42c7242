#pragma once
// The one seam through which the core talks to the person at the screen:
// message boxes, questions, the mouse pointer, letting pending events run and
// the end of the program. The desktop program answers with real dialogs, the
// command line with standard error, tests with a recording fake.

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnex {

enum class MessageIcon { Warning, Critical, Information, Question };

enum class Answer { Yes, No, Cancel };

enum class QuestionButtons { YesNo, YesNoCancel };

// What the file dialog is asked to show.
struct FileDialogRequest {
    bool save = true;              // the save dialog; false: the open dialog
    bool confirmOverwrite = false; // save: ask before an existing file is chosen
    bool fileMustExist = false;    // open: only an existing file
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters; // description, wildcard
    std::string initialDirectory;
    std::string defaultExtension; // added to a name typed without one
    std::string fileName;         // the initial name
};

// A font as the font dialog shows it; size in points.
struct FontChoice {
    std::string name; // empty: the dialog named no font
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
};

class UserInterface {
  public:
    virtual ~UserInterface() = default;

    virtual void showMessage(MessageIcon icon, const std::string& text,
                             const std::string& title) = 0;
    virtual Answer ask(MessageIcon icon, const std::string& text, const std::string& title,
                       QuestionButtons buttons, Answer defaultButton) = 0;
    // Hourglass while busy, the normal pointer otherwise.
    virtual void setBusyPointer(bool busy) = 0;
    // Lets queued window events (a Cancel click, a repaint) run once.
    virtual void processEvents() = 0;
    // Called at least every 20 ms while the search waits for its reader
    // processes, so that a window stays responsive (repaints, a Cancel click
    // is queued); a Cancel stops the wait after a short grace for the answer.
    virtual void keepResponsive() {}
    // Told just before the program ends at once; the end itself unwinds as ProgramEnded.
    virtual void programEnding() {}

    // The file dialog: the chosen path, or nothing when the user cancelled.
    // Without dialogs every choice is a cancel.
    virtual std::optional<std::string> chooseFile(const FileDialogRequest&) { return std::nullopt; }
    // The font dialog, starting at initial: the chosen font, or nothing on cancel.
    virtual std::optional<FontChoice> chooseFont(const FontChoice& /*initial*/) {
        return std::nullopt;
    }
    // Starts program with these arguments, each passed as it is (no shell),
    // and does not wait for it. A program that cannot be started throws
    // RuntimeFailure with the reason.
    virtual void startProgram(const std::string& program, const std::vector<std::string>& args);
    // Shows a document with the desktop's own opener; false when there is none.
    virtual bool openDocument(const std::string& /*path*/) { return false; }
};

// Thrown to end the program at once. Only the front ends catch it: the core
// never calls exit(), so every caller up the stack unwinds cleanly.
class ProgramEnded : public std::exception {
  public:
    const char* what() const noexcept override { return "the program ends"; }
};

[[noreturn]] void endProgram(UserInterface& ui);

const char* iconName(MessageIcon icon);

} // namespace varnex
