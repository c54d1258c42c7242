#include "index/EntryChecksum.h"

#include <cstring>

namespace varnex::index {

namespace {

// Eight bytes at a time: each step is a bijection of the word and of the
// running value, so any one changed word (any one changed byte) changes the
// result; the multiplications spread each bit over the whole value.
class WordHash {
  public:
    void bytes(std::string_view data) {
        std::size_t i = 0;
        for (; i + 8 <= data.size(); i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, data.data() + i, 8);
            add(word);
        }
        std::uint64_t tail = 0;
        if (i < data.size())
            std::memcpy(&tail, data.data() + i, data.size() - i);
        add(tail);
    }
    void number(std::int64_t value) { add(static_cast<std::uint64_t>(value)); }
    void text(std::string_view data) {
        number(static_cast<std::int64_t>(data.size()));
        bytes(data);
    }
    std::uint64_t value() const {
        std::uint64_t h = hash_;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return h;
    }

  private:
    void add(std::uint64_t word) {
        word *= 0x9e3779b97f4a7c15ull;
        word ^= word >> 29;
        hash_ = (hash_ ^ word) * 0x100000001b3ull;
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

} // namespace

std::int64_t entryChecksum(const EntryFields& fields) {
    WordHash hash;
    hash.text(fields.path);
    const FileIdentity& id = fields.identity;
    for (const std::int64_t number : {id.device, id.inode, id.size, id.modifiedNs, id.changedNs,
                                      fields.rules, fields.runDatabase, fields.rows})
        hash.number(number);
    hash.text(fields.answer);
    return static_cast<std::int64_t>(hash.value());
}

} // namespace varnex::index
