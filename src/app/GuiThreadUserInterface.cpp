/*
 * Forwards each call to the windows' own interface on the GUI thread, through answer when a result
 * is needed and tell when not. Both block the worker until the GUI thread's event loop has run the
 * call, so that loop must keep running while the worker may call. After abandon the round trip
 * still takes place, but the worker's calls no longer reach gui_.
 */
#include "app/GuiThreadUserInterface.h"

#include "app/GuiThreadCall.h"

namespace varnex::app {

GuiThreadUserInterface::GuiThreadUserInterface(UserInterface& gui,
                                               std::function<void()> whilePaused)
    : gui_(gui), whilePaused_(std::move(whilePaused)) {}

// abandoned_ is read on the GUI thread just before the call would run, so a request already queued
// when abandon is called still gets abandonedAnswer. A dialog that is already open is not cut
// short. Calls made on the GUI thread ignore the flag.
template <class Call>
auto GuiThreadUserInterface::answer(Call call, decltype(call()) abandonedAnswer) {
    if (onThreadOf(guiThread_))
        return call();
    return callOnThreadOf(guiThread_, [&] { return abandoned_ ? abandonedAnswer : call(); });
}

template <class Call> void GuiThreadUserInterface::tell(Call call) {
    if (onThreadOf(guiThread_))
        return call();
    callOnThreadOf(guiThread_, [&] {
        if (!abandoned_)
            call();
    });
}

void GuiThreadUserInterface::showMessage(MessageIcon icon, const std::string& text,
                                         const std::string& title) {
    tell([&] { gui_.showMessage(icon, text, title); });
}

Answer GuiThreadUserInterface::ask(MessageIcon icon, const std::string& text,
                                   const std::string& title, QuestionButtons buttons,
                                   Answer defaultButton) {
    // The substitute has to be a button the question offers: Cancel for YesNoCancel, No for the
    // other sets.
    const Answer cancel = buttons == QuestionButtons::YesNoCancel ? Answer::Cancel : Answer::No;
    return answer([&] { return gui_.ask(icon, text, title, buttons, defaultButton); }, cancel);
}

void GuiThreadUserInterface::setBusyPointer(bool busy) {
    tell([&] { gui_.setBusyPointer(busy); });
}

void GuiThreadUserInterface::processEvents() {
    // The blocking call queues behind what was posted to the GUI thread earlier, so its return
    // shows that those posts were handled. Only then does whilePaused_ run, on the worker.
    tell([&] { gui_.processEvents(); });
    if (!onThreadOf(guiThread_) && whilePaused_)
        whilePaused_();
}

void GuiThreadUserInterface::keepResponsive() {
    // The GUI thread never waits for the readers: nothing to carry over.
    if (onThreadOf(guiThread_))
        gui_.keepResponsive();
    else if (whilePaused_)
        whilePaused_();
}

void GuiThreadUserInterface::programEnding() {
    tell([&] { gui_.programEnding(); });
}

std::optional<std::string> GuiThreadUserInterface::chooseFile(const FileDialogRequest& request) {
    // An empty optional stands for a dialog closed without a choice.
    return answer([&] { return gui_.chooseFile(request); }, std::optional<std::string>{});
}

std::optional<FontChoice> GuiThreadUserInterface::chooseFont(const FontChoice& initial) {
    return answer([&] { return gui_.chooseFont(initial); }, std::optional<FontChoice>{});
}

void GuiThreadUserInterface::startProgram(const std::string& program,
                                          const std::vector<std::string>& args) {
    tell([&] { gui_.startProgram(program, args); });
}

bool GuiThreadUserInterface::openDocument(const std::string& path) {
    return answer([&] { return gui_.openDocument(path); }, false);
}

} // namespace varnex::app
