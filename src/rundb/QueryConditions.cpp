/*
 * Picks the rows of a search out of standards already held in memory. The conditions on samples
 * and on element channels are tested separately, and a row passes when both the sample and the
 * element it points to passed. Text comparison is left to the caller through a callback.
 */
#include "rundb/QueryConditions.h"

#include "misc/Lookup.h"
#include "platform/Files.h"
#include "rundb/QueryVoltage.h"

namespace varnex {

// The order of texts_ must agree with kQuerySymbol, kQueryXray and kQueryCrystal, which index it.
QueryConditions::QueryConditions(const SearchCriteria& criteria)
    : criteria_(criteria), texts_{TrimBlanks(criteria.ElementSymbol), TrimBlanks(criteria.XrayLine),
                                  TrimBlanks(criteria.SpectrometerCrystal)} {}

// Type and number must be exactly equal, so a NaN never matches; only the voltage has its own
// rule.
bool QueryConditions::sampleMatches(double types, double kilovolts, double numbers,
                                    bool kilovoltsSingle) const {
    return types == criteria_.SampleType && numbers == criteria_.StandardNumber &&
           queryVoltageMatches(kilovolts, kilovoltsSingle, criteria_.KeV);
}

// textIs is not called when the motor differs, and not again after the first text that fails.
bool QueryConditions::elementMatches(
    double motor, const std::function<bool(int which, const std::string& wanted)>& textIs) const {
    return motor == criteria_.MotorNumber && textIs(kQuerySymbol, texts_[kQuerySymbol]) &&
           textIs(kQueryXray, texts_[kQueryXray]) && textIs(kQueryCrystal, texts_[kQueryCrystal]);
}

std::vector<RunQueryRow> queryRowsOf(const StandardRows& standards,
                                     const SearchCriteria& criteria) {
    const QueryConditions conditions(criteria);
    // Each sample and element channel is judged once: many rows share them.
    std::vector<bool> sampleKept(standards.samples.size());
    for (std::size_t i = 0; i < sampleKept.size(); ++i) {
        const StandardRows::Sample& s = standards.samples[i];
        sampleKept[i] =
            conditions.sampleMatches(s.types, s.kilovolts, s.numbers, standards.kilovoltsSingle);
    }
    std::vector<bool> elementKept(standards.elements.size());
    for (std::size_t i = 0; i < elementKept.size(); ++i) {
        const StandardRows::Element& e = standards.elements[i];
        // Indexed by which, so it needs the same order as texts_.
        const std::string* stored[] = {&e.symbol, &e.xray, &e.crystal};
        elementKept[i] =
            conditions.elementMatches(e.motor, [&stored](int which, const std::string& wanted) {
                return equalsCaseInsensitive(*stored[which], wanted);
            });
    }
    std::vector<RunQueryRow> rows;
    for (std::size_t i = 0; i < standards.rows.size(); ++i) {
        const StandardRows::Row& row = standards.rows[i];
        // The indexes are not range-checked here: a row with sample 2 and element 0 reads
        // sampleKept[2] and elementKept[0]. Kept rows stay in their original order.
        if (sampleKept[row.sample] && elementKept[row.element])
            standards.fill(i, rows.emplace_back());
    }
    return rows;
}

} // namespace varnex
