/*
 * Finds repeated measurements in one pass, with a hash set of those already met.
 * leaveOutDuplicates puts each row that has a stored measurement through one DuplicateFilter, and
 * the set calls BitHash and SameBits to look it up. Both work on the bits of the numbers, so they
 * agree on what is equal. The filter tallies the repeats and their files as it goes, and hands the
 * tally over at the end.
 */
#include "drift/DuplicateRows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>

namespace varnex::drift {

namespace {

template <class Number> auto bitsOf(Number value) {
    using Bits = std::conditional_t<sizeof(Number) == 8, std::uint64_t, std::uint32_t>;
    return std::bit_cast<Bits>(value);
}

// By bits a NaN equals a NaN of the same pattern, which == would deny, and 0.0 differs from -0.0.
template <class Number> bool sameBits(Number a, Number b) {
    return bitsOf(a) == bitsOf(b);
}

template <class Number>
bool sameBits(const std::optional<Number>& a, const std::optional<Number>& b) {
    return a.has_value() == b.has_value() && (!a || sameBits(*a, *b));
}

class BitMixer {
  public:
    template <class Number> void add(Number value) {
        mix(static_cast<std::uint64_t>(bitsOf(value)));
    }
    template <class Number> void add(const std::optional<Number>& value) {
        // The flag goes in first, so that an empty value and a stored 0 feed the mixer different
        // words.
        mix(value ? 1 : 0);
        if (value)
            add(*value);
    }
    void add(const std::string& text) { mix(std::hash<std::string>{}(text)); }
    std::size_t value() const { return static_cast<std::size_t>(hash_); }

  private:
    void mix(std::uint64_t word) {
        hash_ ^= word + 0x9e3779b97f4a7c15ull + (hash_ << 6) + (hash_ >> 2);
    }
    std::uint64_t hash_ = 0;
};

} // namespace

// Equal measurements must hash alike or the set would miss a duplicate, so a field hashed here
// must be compared in SameBits too.
std::size_t DuplicateFilter::BitHash::operator()(const StoredMeasurement& m) const {
    BitMixer h;
    h.add(m.dateTime);
    h.add(m.standard);
    h.add(m.symbol);
    h.add(m.xray);
    h.add(m.motor);
    h.add(m.crystal);
    h.add(m.kilovolts);
    h.add(m.onCountRaw);
    h.add(m.beam);
    h.add(m.onPeak);
    h.add(m.deadtime);
    return h.value();
}

bool DuplicateFilter::SameBits::operator()(const StoredMeasurement& a,
                                           const StoredMeasurement& b) const {
    return sameBits(a.dateTime, b.dateTime) && sameBits(a.standard, b.standard) &&
           a.symbol == b.symbol && a.xray == b.xray && sameBits(a.motor, b.motor) &&
           a.crystal == b.crystal && sameBits(a.kilovolts, b.kilovolts) &&
           sameBits(a.onCountRaw, b.onCountRaw) && sameBits(a.beam, b.beam) &&
           sameBits(a.onPeak, b.onPeak) && sameBits(a.deadtime, b.deadtime);
}

bool DuplicateFilter::repeated(const StoredMeasurement& measurement, const std::string& file) {
    // One insert both looks up and records; second is false when an equal measurement is already
    // there.
    if (seen_.insert(measurement).second)
        return false;
    ++duplicates_.count;
    // For repeats from files A, B, A the list stays A, B: the last A differs from back(), but
    // filesNoted_ already holds it.
    std::vector<std::string>& files = duplicates_.files;
    // A copy's rows come one after another: most often the file is the last one noted.
    if ((files.empty() || files.back() != file) && filesNoted_.insert(file).second)
        files.push_back(file);
    return true;
}

DuplicateRows leaveOutDuplicates(std::vector<DriftRow>& rows) {
    DuplicateFilter filter;
    // The filter is captured by reference, so copies of the lambda share one set of seen
    // measurements.
    std::erase_if(rows, [&](const DriftRow& row) {
        return row.stored && filter.repeated(*row.stored, row.file);
    });
    return std::move(filter).take();
}

} // namespace varnex::drift
