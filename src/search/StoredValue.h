#pragma once
// The stored numbers of a matching row as the report holds them. A number the
// report cannot hold (NaN, infinite, beyond single precision, a date no run
// database holds) is refused naming its column and what it holds, so that
// the search can say in which database and row it is.

#include "platform/RuntimeFailure.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnex {

// What such a number gets: "Overflow: Count.OnCount is NaN".
class StoredValueRefused : public RuntimeFailure {
  public:
    using RuntimeFailure::RuntimeFailure;
};

// The value in single precision (ToSingle).
float storedSingle(double value, std::string_view column);
// The date and time as the report writes it (GeneralDate).
std::string storedDate(double jetDate, std::string_view column);
// Refuses what storedDate refuses, without writing the date.
void checkStoredDate(double jetDate, std::string_view column);
// A beam reading that is no number is no beam current, and no zero beam either.
void checkBeamReading(std::optional<double> beam, std::string_view column);

} // namespace varnex
