/*
 * Loads a database file whole into a string, changes it in place by page number or byte offset,
 * and puts it on disk only when write() is called. Pages count from 0, and integers are stored low
 * byte first whatever the host's order.
 */
#include "support/DatabaseBytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace varnex::test {

DatabaseBytes DatabaseBytes::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::string(std::istreambuf_iterator<char>(in), {})};
}

void DatabaseBytes::write(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void DatabaseBytes::zeroPage(std::size_t page) {
    // Puts in as many bytes as it takes out, so later pages keep their offsets: page 2 is bytes
    // 8192 to 12287.
    bytes.replace(page * JetPageSize, JetPageSize, JetPageSize, '\0');
}

void DatabaseBytes::copyPage(std::size_t from, std::size_t to) {
    bytes.replace(to * JetPageSize, JetPageSize, bytes, from * JetPageSize, JetPageSize);
}

// 0x1234 is stored as 34 12; at() throws beyond the end.
void DatabaseBytes::setInt16(std::size_t offset, std::uint16_t value) {
    bytes.at(offset) = static_cast<char>(value & 0xFF);
    bytes.at(offset + 1) = static_cast<char>(value >> 8);
}

void DatabaseBytes::setInt32(std::size_t offset, std::uint32_t value) {
    setInt16(offset, static_cast<std::uint16_t>(value & 0xFFFF));
    setInt16(offset + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t DatabaseBytes::int16(std::size_t offset) const {
    // Without the unsigned casts a byte such as 0xFF could extend its sign over the other half.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(offset)) |
                                      static_cast<unsigned char>(bytes.at(offset + 1)) << 8);
}

} // namespace varnex::test
