#pragma once
// The values the command line checks as they are given: numbers of the
// search boxes and calendar dates.

#include <optional>
#include <string_view>

namespace varnex::cli {

// The accelerating voltage a --kev value gives: a decimal number (blanks
// around it allowed, nothing after it) from kMinKilovolts to kMaxKilovolts,
// the range the suite allows for its default voltage; empty otherwise.
inline constexpr double kMinKilovolts = 1;
inline constexpr double kMaxKilovolts = 100;
std::optional<double> kilovoltsValue(std::string_view text);

// The standard number a --standard value gives: a whole number from 1 to the
// largest the search's 16-bit field holds; empty otherwise.
inline constexpr long kMaxStandardNumber = 32767;
std::optional<long> standardNumberValue(std::string_view text);

// The number of reader processes a --jobs value gives: a whole number from 1
// to kMaxJobs; empty otherwise.
inline constexpr long kMaxJobs = 256;
std::optional<long> jobsValue(std::string_view text);

// A --min-rows value: a whole number from 0; empty otherwise.
std::optional<long> minRowsValue(std::string_view text);

// A --warn-slope value: a decimal number of percent per month above 0;
// empty otherwise.
std::optional<double> slopeThresholdValue(std::string_view text);

// The start of an ISO calendar date "YYYY-MM-DD" (years 1000 to 9999) in
// days since the zero of the run databases' DateTime (calendar::kJetEpoch);
// empty for any other text or a day the calendar does not have.
std::optional<double> isoDateDays(std::string_view text);

// A run database's DateTime as days on one straight line (calendar::lineDays).
double jetDateDays(double jetDate);

} // namespace varnex::cli
