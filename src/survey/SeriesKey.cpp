/*
 * Turns database rows into series keys, orders the keys and turns a key back into search criteria.
 * A row that no search could ask for gets no key, so grouping by key keeps to series that can be
 * searched. Keys that compare as equivalent may still differ in letter case, which is why the
 * order is weak.
 */
#include "survey/SeriesKey.h"

#include "misc/Lookup.h"
#include "platform/AsciiCase.h"
#include "rundb/QueryVoltage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnex::survey {

namespace {

std::weak_ordering compareTexts(const std::string& a, const std::string& b) {
    // A text that is the beginning of another sorts before it: "K" comes before "Ka", while "KA"
    // and "Ka" are equivalent.
    return std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return toLowerAscii(x) <=> toLowerAscii(y); });
}

// The whole number of the criteria's range the query compares value with.
std::optional<std::int16_t> criteriaInteger(double value) {
    // The range test is negated so that a NaN, which fails both comparisons, is refused too. It
    // must precede the cast, whose result is undefined outside the range: 12.0 passes, 2.5 and
    // 32768 do not.
    if (!(value >= std::numeric_limits<std::int16_t>::min() &&
          value <= std::numeric_limits<std::int16_t>::max()) ||
        value != std::trunc(value))
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

// The criteria compare trimmed: a stored text with blanks around it equals none.
bool askable(const std::string& text) {
    return TrimBlanks(text).size() == text.size();
}

} // namespace

std::weak_ordering compareSeriesKeys(const SeriesKey& a, const SeriesKey& b) {
    if (auto c = compareTexts(a.element, b.element); std::is_neq(c))
        return c;
    if (auto c = compareTexts(a.xray, b.xray); std::is_neq(c))
        return c;
    if (auto c = a.motor <=> b.motor; std::is_neq(c))
        return c;
    if (auto c = compareTexts(a.crystal, b.crystal); std::is_neq(c))
        return c;
    // The <=> of two floats gives only a partial order, which cannot be returned here;
    // std::weak_order also gives NaN a place.
    if (auto c = std::weak_order(a.kilovolts, b.kilovolts); std::is_neq(c))
        return c;
    return a.standard <=> b.standard;
}

SearchCriteria seriesCriteria(const SeriesKey& key) {
    SearchCriteria criteria;
    criteria.ElementSymbol = key.element;
    criteria.XrayLine = key.xray;
    criteria.SpectrometerCrystal = key.crystal;
    criteria.MotorNumber = key.motor;
    criteria.SampleType = static_cast<std::int16_t>(StandardSampleType);
    criteria.StandardNumber = key.standard;
    criteria.KeV = key.kilovolts;
    return criteria;
}

std::optional<SeriesKey> seriesKeyOf(const RunQueryRow& row, bool kilovoltsSingle) {
    const std::optional<std::int16_t> motor = criteriaInteger(row.Motor);
    const std::optional<std::int16_t> standard = criteriaInteger(row.Numbers);
    if (!motor || !standard || !askable(row.Symbol) || !askable(row.Xray) ||
        !askable(row.Crystal) || row.Types != StandardSampleType)
        return std::nullopt;
    // The one single-precision voltage that can match: the stored one's.
    const auto kilovolts = static_cast<float>(row.Kilovolts);
    // Narrowing can change the value: 15.0 survives it, 15.1 does not. The query's own comparison
    // therefore decides whether the narrowed voltage still finds the row.
    if (!queryVoltageMatches(row.Kilovolts, kilovoltsSingle, kilovolts))
        return std::nullopt;
    return SeriesKey{row.Symbol, row.Xray, *motor, row.Crystal, kilovolts, *standard};
}

} // namespace varnex::survey
