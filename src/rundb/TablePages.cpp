#include "rundb/TablePages.h"

#include "rundb/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include <endian.h>
#include <unistd.h>

namespace varnex {

namespace {

constexpr unsigned char DataPage = 0x01;
constexpr unsigned char MapPage = 0x05;

// A page's fingerprint, word by word: far cheaper than hashing its bytes one
// by one, and pages with equal fingerprints are compared whole anyway.
std::uint64_t pageFingerprint(const std::vector<unsigned char>& page) {
    std::uint64_t fingerprint = 0;
    for (std::size_t at = 0; at + 8 <= page.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, page.data() + at, 8);
        fingerprint = std::rotl(fingerprint ^ word, 29) * 0x9E3779B97F4A7C15ull;
    }
    return fingerprint;
}

std::string pageText(std::uint64_t page) {
    return "page " + std::to_string(page);
}

// Walks the map's pages and checks each one as it is found.
class MapWalk {
  public:
    MapWalk(const PageFile& file, std::uint32_t tablePage)
        : file_(file), tablePage_(tablePage), buffer_(file.pageSize()) {}

    // Inline bitmap: bit i stands for page first + i.
    void walkInline(const unsigned char* map, std::size_t mapSize) {
        if (mapSize < 5) {
            fail("its usage map is cut short");
            return;
        }
        const std::uint64_t first = littleEndian<std::uint32_t>(map + 1);
        visitBits(map + 5, mapSize - 5, first);
    }

    // A list of map pages: entry k's bitmap (after a 4-byte page header)
    // covers the pages from k times its bit length on.
    void walkPages(const unsigned char* map, std::size_t mapSize) {
        const std::uint64_t bitsPerMap = (static_cast<std::uint64_t>(file_.pageSize()) - 4) * 8;
        std::vector<unsigned char> bitmap(file_.pageSize());
        for (std::size_t k = 0; k < (mapSize - 1) / 4 && damage_.empty(); ++k) {
            const std::uint32_t mapPage = littleEndian<std::uint32_t>(map + 1 + 4 * k);
            if (mapPage == 0)
                continue;
            if (!readPage(mapPage, bitmap))
                return;
            if (bitmap[0] != MapPage) {
                fail(pageText(mapPage) + " of its usage map is not a map page");
                return;
            }
            visitBits(bitmap.data() + 4, bitmap.size() - 4, k * bitsPerMap);
        }
    }

    TablePages result() { return {std::move(pages_), std::move(damage_)}; }

  private:
    // Visits page first + i for every bit i set in the bitmap, in order. Maps
    // are mostly zero: they are skipped a word at a time.
    void visitBits(const unsigned char* bitmap, std::size_t bytes, std::uint64_t first) {
        for (std::size_t at = 0; at < bytes && damage_.empty();) {
            const std::size_t length = std::min<std::size_t>(8, bytes - at);
            std::uint64_t word = 0;
            std::memcpy(&word, bitmap + at, length); // bit i of the word is bit i of the map
            word = le64toh(word);
            while (word != 0 && damage_.empty()) {
                const int bit = std::countr_zero(word);
                visit(first + at * 8 + static_cast<std::uint64_t>(bit));
                word &= word - 1;
            }
            at += length;
        }
    }

    void visit(std::uint64_t page) {
        if (!readPage(page, buffer_))
            return;
        if (buffer_[0] != DataPage ||
            littleEndian<std::uint32_t>(buffer_.data() + 4) != tablePage_) {
            fail(pageText(page) + ", named by its usage map, is not one of its data pages");
            return;
        }
        // A copy of another of its pages: the rows of the overwritten page are
        // gone while the count of rows may still add up.
        const std::uint64_t fingerprint = pageFingerprint(buffer_);
        const auto [first, last] = byFingerprint_.equal_range(fingerprint);
        for (auto seen = first; seen != last; ++seen) {
            std::vector<unsigned char> earlier(file_.pageSize());
            if (!readPage(seen->second, earlier))
                return;
            if (earlier == buffer_) {
                fail("pages " + std::to_string(seen->second) + " and " + std::to_string(page) +
                     " hold the same rows");
                return;
            }
        }
        byFingerprint_.emplace(fingerprint, static_cast<std::uint32_t>(page));
        pages_.push_back(static_cast<std::uint32_t>(page));
    }

    bool readPage(std::uint64_t page, std::vector<unsigned char>& buffer) {
        if (page >= file_.pageCount()) {
            fail("its usage map names " + pageText(page) + ", beyond the end of the file (" +
                 std::to_string(file_.pageCount()) + " pages)");
            return false;
        }
        if (!file_.read(page, buffer)) {
            fail(pageText(page) + " cannot be read");
            return false;
        }
        return true;
    }

    void fail(std::string text) {
        if (damage_.empty())
            damage_ = std::move(text);
    }

    const PageFile& file_;
    const std::uint32_t tablePage_;
    std::vector<unsigned char> buffer_;
    std::vector<std::uint32_t> pages_;
    std::unordered_multimap<std::uint64_t, std::uint32_t> byFingerprint_;
    std::string damage_;
};

} // namespace

PageFile::PageFile(int fd, std::uint32_t pageSize, std::uint64_t size)
    : fd_(fd), pageSize_(pageSize), pageCount_(size / pageSize) {}

PageFile::PageFile(const unsigned char* mapped, std::uint32_t pageSize, std::uint64_t size)
    : mapped_(mapped), pageSize_(pageSize), pageCount_(size / pageSize) {}

bool PageFile::read(std::uint64_t page, std::vector<unsigned char>& buffer) const {
    buffer.resize(pageSize_);
    if (mapped_ != nullptr) {
        if (page >= pageCount_)
            return false;
        std::memcpy(buffer.data(), mapped_ + page * pageSize_, pageSize_);
        return true;
    }
    std::size_t done = 0;
    const auto start = static_cast<off_t>(page * pageSize_);
    while (done < pageSize_) {
        const ssize_t got =
            pread(fd_, buffer.data() + done, pageSize_ - done, start + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

TablePages CheckTablePages(const PageFile& file, const unsigned char* map, std::size_t mapSize,
                           std::uint32_t tablePage) {
    MapWalk walk(file, tablePage);
    if (mapSize < 1 || map == nullptr)
        return {{}, "its usage map is missing"};
    if (map[0] == 0)
        walk.walkInline(map, mapSize);
    else if (map[0] == 1)
        walk.walkPages(map, mapSize);
    else
        return {{}, "its usage map is of unknown type " + std::to_string(map[0])};
    return walk.result();
}

} // namespace varnex
