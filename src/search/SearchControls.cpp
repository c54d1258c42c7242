/*
 * Holds the state of the search controls and tells the bound handlers when it changes. Each setter
 * stores the new state first and raises its events last, so a handler reads the finished state and
 * may call back into the controls. The update event comes before the click or change event.
 */
#include "search/SearchControls.h"

#include "platform/RuntimeFailure.h"

#include <algorithm>
#include <filesystem>

namespace varnex {

namespace {

// Calling an empty std::function throws, so an unbound event is skipped.
void raise(const ControlEvent& event) {
    if (event)
        event();
}

} // namespace

void ComboBox::clear() {
    // Noted before the text is emptied; clearing a box without text raises no change event.
    const bool textChanges = !text_.empty();
    list_.clear();
    listIndex_ = -1;
    text_.clear();
    updated();
    if (textChanges)
        raise(onChange);
}

void ComboBox::addItem(const std::string& item) {
    list_.push_back(item);
    updated();
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= static_cast<int>(list_.size()))
        throw RuntimeFailure("Invalid property value");
    // The text may change here too, yet only the click event is raised.
    const bool selectionChanges = index != listIndex_;
    listIndex_ = index;
    if (index >= 0)
        text_ = list_[static_cast<std::size_t>(index)];
    updated();
    if (selectionChanges)
        raise(onClick);
}

void ComboBox::setText(const std::string& text) {
    // Setting the same text again raises nothing, which also ends chains of handlers that set each
    // other's boxes.
    if (text == text_)
        return;
    text_ = text;
    // The selection follows the text: the entry spelled exactly so, or none.
    auto it = std::find(list_.begin(), list_.end(), text_);
    listIndex_ = it == list_.end() ? -1 : static_cast<int>(it - list_.begin());
    updated();
    raise(onChange);
}

void ComboBox::updated() {
    raise(onUpdate);
}

void TextBox::setText(const std::string& text) {
    text_ = text;
    raise(onUpdate);
}

void CheckBox::setChecked(bool checked) {
    checked_ = checked;
    raise(onUpdate);
}

DirectoryList::DirectoryList() {
    std::error_code ec;
    path_ = std::filesystem::current_path(ec).string();
}

void DirectoryList::setPath(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(path), ec);
    // Checked before path_ is touched, so a refused path changes nothing.
    if (ec || path.empty() || !fs::is_directory(absolute, ec))
        throw RuntimeFailure("Path not found");
    std::string normal = absolute.lexically_normal().string();
    // The list shows directories without a final separator, except the root.
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    if (normal == path_)
        return;
    path_ = normal;
    raise(onUpdate);
    raise(onChange);
}

} // namespace varnex
