#pragma once
// The pages of a Jet file read directly, not through the database library,
// to check a table's usage map against the file before its rows are read:
// the library follows the map without looking, skips what it cannot read
// and reports the table as ended.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnex {

class PageFile {
  public:
    // fd stays owned by the caller; size is the file's size in bytes.
    PageFile(int fd, std::uint32_t pageSize, std::uint64_t size);
    // The file mapped into memory whole: its pages are copied, not read.
    PageFile(const unsigned char* mapped, std::uint32_t pageSize, std::uint64_t size);

    std::uint32_t pageSize() const { return pageSize_; }
    std::uint64_t pageCount() const { return pageCount_; }
    // Reads one whole page into buffer; false when it cannot be read.
    bool read(std::uint64_t page, std::vector<unsigned char>& buffer) const;

  private:
    int fd_ = -1;
    const unsigned char* mapped_ = nullptr;
    std::uint32_t pageSize_;
    std::uint64_t pageCount_;
};

struct TablePages {
    std::vector<std::uint32_t> pages; // the data pages named by the map, in page order
    std::string damage;               // what is wrong; empty when the map and pages agree
};

// Follows a usage map as stored in a table definition (type 0: a first page
// and a bitmap; type 1: a list of map pages, each a bitmap) and checks every
// page it names: inside the file, readable, a data page whose header names
// tablePage, and no two of them alike.
TablePages CheckTablePages(const PageFile& file, const unsigned char* map, std::size_t mapSize,
                           std::uint32_t tablePage);

} // namespace varnex
