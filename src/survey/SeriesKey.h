#pragma once
// What makes a series: the criteria of the one search that finds exactly its
// rows. Rows belong to one series when that search's query would return each
// of them: texts alike once trimmed and without regard to letter case, the
// same motor and standard number, the voltage alike as the query compares it.

#include "rundb/RunDatabase.h"
#include "rundb/SearchCriteria.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace varnex::survey {

struct SeriesKey {
    // As the series' first row stores them: the search compares them without
    // regard to case, so any row's spelling asks for the same rows.
    std::string element;
    std::string xray;
    std::int16_t motor = 0; // 0: a fixed spectrometer
    std::string crystal;
    float kilovolts = 0; // as the search asks for it, in single precision
    std::int16_t standard = 0;
};

// Orders series by element, x-ray line, motor, crystal (texts without regard
// to letter case), voltage and standard: equal keys are one series.
std::weak_ordering compareSeriesKeys(const SeriesKey& a, const SeriesKey& b);
struct SeriesKeyLess {
    bool operator()(const SeriesKey& a, const SeriesKey& b) const {
        return compareSeriesKeys(a, b) < 0;
    }
};

// The criteria of the search that finds the series (SampleType 1, a standard).
SearchCriteria seriesCriteria(const SeriesKey& key);

// The key of the search that returns the row, or nothing when no search can
// ask for it (a motor or standard number that is not a whole number of the
// criteria's range, a voltage no single-precision number matches, a text with
// blanks around it, which the trimmed criteria never equal). kilovoltsSingle:
// the database stores Sample.Kilovolts in single precision.
std::optional<SeriesKey> seriesKeyOf(const RunQueryRow& row, bool kilovoltsSingle);

} // namespace varnex::survey
