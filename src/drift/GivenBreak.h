#pragma once
// A break the user gives: the day a new drift segment starts and, if the user
// wrote one, why ("detector replaced"). Written as --break takes it,
// YYYY-MM-DD="NOTE" or the date alone, where it is kept as one text
// (drift.ini, the statistics CSV's breaks).

#include <optional>
#include <string>
#include <string_view>

namespace varnex::drift {

struct GivenBreak {
    double day = 0; // days since calendar::kJetEpoch; the analysis keeps whole days
    std::string note;

    friend bool operator==(const GivenBreak&, const GivenBreak&) = default;
};

// "YYYY-MM-DD=NOTE" or "YYYY-MM-DD": the note is what follows the first '=',
// without the blanks around it or a pair of double quotes around it all (a
// shell that passed them on); empty when the date is not a calendar date or
// the note holds a control character (a line break would split a CSV line).
std::optional<GivenBreak> readGivenBreak(std::string_view text);

// YYYY-MM-DD="NOTE", or the date alone: the text readGivenBreak reads back.
std::string givenBreakEntry(const GivenBreak& given);

// For a reader: "YYYY-MM-DD  NOTE", or the date alone.
std::string givenBreakLabel(const GivenBreak& given);

} // namespace varnex::drift
