#pragma once
// A Jet database file held in memory, to be damaged on purpose: pages zeroed,
// copied over others, bytes changed, the file cut short.

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnex::test {

inline constexpr std::size_t JetPageSize = 4096; // every fixture is a Jet 4 file

struct DatabaseBytes {
    static DatabaseBytes read(const std::string& path);
    void write(const std::string& path) const;

    std::size_t pageCount() const { return bytes.size() / JetPageSize; }
    void zeroPage(std::size_t page);
    void copyPage(std::size_t from, std::size_t to);
    void cutToPages(std::size_t pages) { bytes.resize(pages * JetPageSize); }
    void setInt16(std::size_t offset, std::uint16_t value);
    void setInt32(std::size_t offset, std::uint32_t value);
    std::uint16_t int16(std::size_t offset) const;

    std::string bytes;
};

} // namespace varnex::test
