/*
 * Plays the user's part: requests go into lists, and answers come from queues the test fills
 * beforehand. Each queue is served from the front, and an empty one gives the default button or a
 * cancel, so no call waits for input. The two event calls are counted and handed to hooks, through
 * which a test can act in the middle of a running operation.
 */
#include "support/RecordingUserInterface.h"

#include "platform/RuntimeFailure.h"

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
    // Copied first, because pop_front() destroys the element.
    Answer a = scriptedAnswers.front();
    scriptedAnswers.pop_front();
    return a;
}

void RecordingUserInterface::processEvents() {
    // Counted before the hook runs, so the hook sees 1 during the first call.
    ++processEventsCalls;
    if (onProcessEvents)
        onProcessEvents();
}

void RecordingUserInterface::keepResponsive() {
    ++keepResponsiveCalls;
    if (onKeepResponsive)
        onKeepResponsive();
}

std::optional<std::string> RecordingUserInterface::chooseFile(const FileDialogRequest& request) {
    fileDialogs.push_back(request);
    if (scriptedFiles.empty())
        return std::nullopt;
    // An empty entry is still taken from the queue, so a cancel can stand between two choices.
    std::optional<std::string> choice = scriptedFiles.front();
    scriptedFiles.pop_front();
    return choice;
}

std::optional<FontChoice> RecordingUserInterface::chooseFont(const FontChoice& initial) {
    fontDialogs.push_back(initial);
    if (scriptedFonts.empty())
        return std::nullopt;
    std::optional<FontChoice> choice = scriptedFonts.front();
    scriptedFonts.pop_front();
    return choice;
}

void RecordingUserInterface::startProgram(const std::string& program,
                                          const std::vector<std::string>& args) {
    // A failed start is not recorded, and startFailure stays set, so later starts fail too until
    // the test clears it.
    if (!startFailure.empty())
        throw RuntimeFailure(startFailure + ": " + program);
    startedPrograms.push_back({program, args});
}

bool RecordingUserInterface::openDocument(const std::string& path) {
    // A refused document does not appear in openedDocuments.
    if (!hasDocumentOpener)
        return false;
    openedDocuments.push_back(path);
    return true;
}

} // namespace varnex::test
