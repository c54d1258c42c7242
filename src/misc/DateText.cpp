/*
 * Formats Jet dates as text, either in ISO form or by the current time locale. Both public
 * formatters pass through splitJetDate, so the range check comes before any calendar arithmetic.
 */
#include "misc/Format.h"

#include "calendar/JetDate.h"
#include "failure/FailureReporter.h"

#include <chrono>
#include <clocale>
#include <ctime>
#include <langinfo.h>

namespace varnex {

namespace {

using calendar::CivilDateTime;

// A Jet date's day and time of day, for the range a Jet date may hold:
// 0100-01-01 to 9999-12-31.
CivilDateTime splitJetDate(double jetDate) {
    CheckJetDate(jetDate);
    return calendar::civilDateTime(jetDate);
}

// Passing a null locale only queries the setting. Names such as "C.UTF-8" count as plain too, and
// GeneralDate then uses ISO text.
bool timeLocaleIsPlainC() {
    const char* name = std::setlocale(LC_TIME, nullptr);
    if (name == nullptr)
        return true;
    const std::string_view locale(name);
    return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

std::string localeText(const CivilDateTime& split, nl_item format) {
    using namespace std::chrono;
    const sys_days day(split.date);
    // tm counts years from 1900 and months and year days from 0: 2024-03-01 becomes year 124,
    // month 2, day 1, year day 60.
    std::tm fields{};
    fields.tm_year = static_cast<int>(split.date.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(split.date.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(split.date.day()));
    fields.tm_wday = static_cast<int>(weekday(day).c_encoding());
    fields.tm_yday = static_cast<int>((day - sys_days(split.date.year() / January / 1)).count());
    fields.tm_hour = static_cast<int>(split.seconds / 3600);
    fields.tm_min = static_cast<int>(split.seconds / 60 % 60);
    fields.tm_sec = static_cast<int>(split.seconds % 60);
    fields.tm_isdst = -1;
    char text[128];
    // strftime returns 0 when the text does not fit, which makes the result empty.
    const std::size_t length = std::strftime(text, sizeof text, nl_langinfo(format), &fields);
    return std::string(text, length);
}

} // namespace

void CheckJetDate(double jetDate) {
    // Both bounds are exclusive, which admits fractions of the last day up to 2958466. The negated
    // form also rejects NaN.
    if (!(jetDate > -657435.0 && jetDate < 2958466.0))
        throw RuntimeFailure("Overflow");
}

std::string GeneralDate(double jetDate) {
    const CivilDateTime split = splitJetDate(jetDate);
    const bool plainC = timeLocaleIsPlainC();
    const bool showDate = std::chrono::sys_days(split.date) != calendar::kJetEpoch;
    // Midnight is left out after a date, but on the epoch day the time is shown even at midnight,
    // so at least one part is always chosen.
    const bool showTime = split.seconds != 0 || !showDate;
    std::string text;
    if (showDate)
        text = plainC ? calendar::isoDate(split.date) : localeText(split, D_FMT);
    if (showDate && showTime)
        text += ' ';
    if (showTime)
        text += plainC ? calendar::isoTime(split.seconds) : localeText(split, T_FMT);
    return text;
}

std::string IsoDateTime(double jetDate) {
    return calendar::isoDateTime(splitJetDate(jetDate));
}

} // namespace varnex
