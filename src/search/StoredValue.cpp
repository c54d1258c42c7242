/*
 * Converts stored doubles to what the report can hold and refuses the rest. The single and date
 * conversions run through one wrapper, which turns a conversion's failure into a
 * StoredValueRefused carrying the column and value; the beam check stands apart and tests for NaN
 * alone.
 */
#include "search/StoredValue.h"

#include "misc/Format.h"
#include "misc/Numbers.h"

#include <cmath>

namespace varnex {

namespace {

std::string valueText(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "infinite" : "minus infinite";
    return ShortestNumberText(value);
}

// Runs convert; its refusal ("Overflow") is passed on with the column and value.
template <typename Convert>
auto named(std::string_view column, double value, Convert&& convert) -> decltype(convert()) {
    try {
        // Returning the call directly also works when convert gives void, as the date check needs.
        return convert();
    } catch (const RuntimeFailure& refused) {
        throw StoredValueRefused(std::string(refused.what()) + ": " + std::string(column) + " is " +
                                 valueText(value));
    }
}

} // namespace

float storedSingle(double value, std::string_view column) {
    return named(column, value, [value] { return ToSingle(value); });
}

std::string storedDate(double jetDate, std::string_view column) {
    return named(column, jetDate, [jetDate] { return GeneralDate(jetDate); });
}

void checkStoredDate(double jetDate, std::string_view column) {
    named(column, jetDate, [jetDate] { CheckJetDate(jetDate); });
}

void checkBeamReading(std::optional<double> beam, std::string_view column) {
    // A missing beam passes, as do zero and negative ones; the caller decides about those.
    if (beam && std::isnan(*beam))
        throw StoredValueRefused(std::string(column) +
                                 " is NaN: no beam current was read, not even a zero one");
}

} // namespace varnex
