/*
 * Carries log changes and questions to the GUI thread through one target object, guiThread_, whose
 * event queue keeps them in order. Changes return before they are made, while questions block the
 * worker. So textLength after replaceSelection already counts the new text.
 */
#include "app/GuiThreadLogControl.h"

#include "app/GuiThreadCall.h"

namespace varnex::app {

// The queued call holds the box and not this object; destroying guiThread_ drops changes still
// waiting.
template <class Change> void GuiThreadLogControl::post(Change change) {
    if (onThreadOf(guiThread_))
        change(box_);
    else
        QMetaObject::invokeMethod(
            &guiThread_, [&box = box_, change = std::move(change)] { change(box); },
            Qt::QueuedConnection);
}

std::size_t GuiThreadLogControl::textLength() const {
    return callOnThreadOf(guiThread_, [this] { return box_.textLength(); });
}

void GuiThreadLogControl::setSelection(std::size_t start, std::size_t length) {
    post([start, length](LogControl& box) { box.setSelection(start, length); });
}

void GuiThreadLogControl::replaceSelection(const std::string& text) {
    // The text is captured by copy, since the caller's string may be gone when the change runs.
    post([text](LogControl& box) { box.replaceSelection(text); });
}

void GuiThreadLogControl::setSelectionFont(const std::string& name, int size, bool bold,
                                           bool italic, bool underline, bool strikethru) {
    post([=](LogControl& box) {
        box.setSelectionFont(name, size, bold, italic, underline, strikethru);
    });
}

std::optional<FontChoice> GuiThreadLogControl::selectionFont() const {
    return callOnThreadOf(guiThread_, [this] { return box_.selectionFont(); });
}

} // namespace varnex::app
