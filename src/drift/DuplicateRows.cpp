#include "drift/DuplicateRows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>

namespace varnex::drift {

namespace {

// The measurement's values as bytes: equal bytes, the same measurement.
// Numbers go by their bits, so that a NaN matches its copy.
class MeasurementBytes {
  public:
    explicit MeasurementBytes(const StoredMeasurement& m) {
        add(m.dateTime);
        add(m.standard);
        add(m.symbol);
        add(m.xray);
        add(m.motor);
        add(m.crystal);
        add(m.kilovolts);
        add(m.onCountRaw);
        add(m.beam);
        add(m.onPeak);
        add(m.deadtime);
    }
    std::string take() { return std::move(bytes_); }

  private:
    template <class Number> void add(Number value) {
        using Bits = std::conditional_t<sizeof(Number) == 8, std::uint64_t, std::uint32_t>;
        const Bits bits = std::bit_cast<Bits>(value);
        bytes_.append(reinterpret_cast<const char*>(&bits), sizeof bits);
    }
    template <class Number> void add(const std::optional<Number>& value) {
        bytes_ += value ? '1' : '0';
        if (value)
            add(*value);
    }
    // Length first, so that "ab" + "c" differs from "a" + "bc".
    void add(const std::string& text) {
        add(static_cast<std::uint64_t>(text.size()));
        bytes_ += text;
    }

    std::string bytes_;
};

} // namespace

DuplicateRows leaveOutDuplicates(std::vector<DriftRow>& rows) {
    DuplicateRows duplicates;
    std::unordered_set<std::string> seen;
    std::erase_if(rows, [&](const DriftRow& row) {
        if (!row.stored || seen.insert(MeasurementBytes(*row.stored).take()).second)
            return false;
        ++duplicates.count;
        if (std::find(duplicates.files.begin(), duplicates.files.end(), row.file) ==
            duplicates.files.end())
            duplicates.files.push_back(row.file);
        return true;
    });
    return duplicates;
}

} // namespace varnex::drift
