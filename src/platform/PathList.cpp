#include "platform/PathList.h"

#include <algorithm>

namespace varnex {

PathList::PathList(std::initializer_list<std::string_view> paths) {
    for (std::string_view path : paths)
        push_back(path);
}

void PathList::reserve(std::size_t paths, std::size_t bytes) {
    // Grown by a quarter at least, so that many small directories do not
    // copy the list once each.
    if (ends_.size() + paths > ends_.capacity())
        ends_.reserve(std::max(ends_.size() + paths, ends_.size() + ends_.size() / 4));
    if (text_.size() + bytes > text_.capacity())
        text_.reserve(std::max(text_.size() + bytes, text_.size() + text_.size() / 4));
}

void PathList::push_back(std::string_view path) {
    text_.append(path);
    ends_.push_back(text_.size());
}

void PathList::clear() {
    text_.clear();
    ends_.clear();
}

std::string_view PathList::operator[](std::size_t index) const {
    const std::size_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(start, ends_[index] - start);
}

} // namespace varnex
