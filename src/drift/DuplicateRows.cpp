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

bool DuplicateFilter::repeated(const StoredMeasurement& measurement, const std::string& file) {
    if (seen_.insert(MeasurementBytes(measurement).take()).second)
        return false;
    ++duplicates_.count;
    std::vector<std::string>& files = duplicates_.files;
    // A copy's rows come one after another: most often the file is the last one noted.
    if ((files.empty() || files.back() != file) && filesNoted_.insert(file).second)
        files.push_back(file);
    return true;
}

DuplicateRows leaveOutDuplicates(std::vector<DriftRow>& rows) {
    DuplicateFilter filter;
    std::erase_if(rows, [&](const DriftRow& row) {
        return row.stored && filter.repeated(*row.stored, row.file);
    });
    return std::move(filter).take();
}

} // namespace varnex::drift
