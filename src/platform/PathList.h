#pragma once
// Many paths held as one text: a search's file list may hold tens of
// thousands, and a std::string each costs about twice the path's length.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace varnex {

class PathList {
  public:
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const PathList* list, std::size_t index) : list_(list), index_(index) {}
        std::string_view operator*() const { return (*list_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

      private:
        const PathList* list_ = nullptr;
        std::size_t index_ = 0;
    };

    PathList() = default;
    PathList(std::initializer_list<std::string_view> paths);

    // Room for `paths` more paths of `bytes` bytes in all.
    void reserve(std::size_t paths, std::size_t bytes);
    void push_back(std::string_view path);
    void clear();

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t index) const;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

  private:
    std::string text_;
    std::vector<std::size_t> ends_; // where each path ends in text_
};

} // namespace varnex
