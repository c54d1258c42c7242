#include "index/EntryChecksum.h"

namespace varnex::index {

namespace {

class Fnv1a {
  public:
    void bytes(std::string_view data) {
        for (const char c : data) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ull;
        }
    }
    void number(std::int64_t value) {
        auto bits = static_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i, bits >>= 8) {
            hash_ ^= bits & 0xffu;
            hash_ *= 0x100000001b3ull;
        }
    }
    void text(std::string_view data) {
        number(static_cast<std::int64_t>(data.size()));
        bytes(data);
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

} // namespace

std::int64_t entryChecksum(const EntryFields& fields) {
    Fnv1a hash;
    hash.text(fields.path);
    const FileIdentity& id = fields.identity;
    for (const std::int64_t number : {id.device, id.inode, id.size, id.modifiedNs, id.changedNs,
                                      fields.rules, fields.runDatabase, fields.rows})
        hash.number(number);
    hash.text(fields.answer);
    return static_cast<std::int64_t>(hash.value());
}

} // namespace varnex::index
