#pragma once
// The run databases' dates. A Jet date serial counts days from kJetEpoch: the
// signed whole part is the day, the fraction's absolute value the time of day
// (so -1.25 is 06:00 on the day before the epoch). Here are the conversions
// between serials and calendar dates, and the ISO 8601 texts every output
// writes them in. Header-only, on the standard library alone, so that every
// layer can share it.

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace varnex::calendar {

// Day zero of a Jet date serial.
inline constexpr std::chrono::sys_days kJetEpoch{std::chrono::year(1899) / std::chrono::December /
                                                 30};
inline constexpr long kSecondsPerDay = 86400;

// A calendar day and a time of day in whole seconds (0 to 86399).
struct CivilDateTime {
    std::chrono::year_month_day date;
    long seconds = 0;
};

// The calendar day of a whole number of days since the epoch, and back.
inline std::chrono::year_month_day civilDate(long jetDays) {
    return std::chrono::year_month_day(kJetEpoch + std::chrono::days(jetDays));
}
inline long jetDays(const std::chrono::year_month_day& date) {
    return static_cast<long>((std::chrono::sys_days(date) - kJetEpoch).count());
}

namespace detail {
// The day `days` after the epoch at a fraction of the day (0 to 1).
inline CivilDateTime civilDateTime(long days, double fraction) {
    long seconds = std::lround(fraction * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        ++days;
    }
    return {civilDate(days), seconds};
}
} // namespace detail

// A Jet date serial as its day and time of day, to the nearest second
// (23:59:59.6 is the next midnight). The serial must be finite and in the
// range of the calendar (the callers check the range they allow).
inline CivilDateTime civilDateTime(double jetDate) {
    const double whole = std::trunc(jetDate);
    return detail::civilDateTime(static_cast<long>(whole), std::fabs(jetDate - whole));
}

// A serial as days on one straight line (the time of day added to the signed
// whole days), so that an earlier instant is a smaller number before the
// epoch too: -1.25 gives -0.75. The drift analysis counts time this way.
inline double lineDays(double jetDate) {
    const double whole = std::trunc(jetDate);
    return whole + std::fabs(jetDate - whole);
}
// The calendar day a straight-line day falls on, and with its time of day
// to the nearest second.
inline std::chrono::year_month_day civilDateOfLineDay(double day) {
    return civilDate(static_cast<long>(std::floor(day)));
}
inline CivilDateTime civilDateTimeOfLineDay(double day) {
    const double whole = std::floor(day);
    return detail::civilDateTime(static_cast<long>(whole), day - whole);
}

namespace detail {
// value (0 to 9999) with `width` digits, zero-padded. Written for every
// report line, so without a stream or printf.
inline void appendDigits(std::string& text, long value, int width) {
    char digits[4];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = static_cast<char>('0' + value % 10);
    text.append(digits, static_cast<std::size_t>(width));
}
} // namespace detail

// "YYYY-MM-DD", for the years 0 to 9999.
inline std::string isoDate(const std::chrono::year_month_day& date) {
    std::string text;
    detail::appendDigits(text, static_cast<int>(date.year()), 4);
    text += '-';
    detail::appendDigits(text, static_cast<unsigned>(date.month()), 2);
    text += '-';
    detail::appendDigits(text, static_cast<unsigned>(date.day()), 2);
    return text;
}
// "HH:MM:SS" of a time of day in seconds.
inline std::string isoTime(long seconds) {
    std::string text;
    detail::appendDigits(text, seconds / 3600, 2);
    text += ':';
    detail::appendDigits(text, seconds / 60 % 60, 2);
    text += ':';
    detail::appendDigits(text, seconds % 60, 2);
    return text;
}
// "YYYY-MM-DDTHH:MM:SS"; with separator ' ' the form the report writes in
// the C locale, "YYYY-MM-DD HH:MM:SS".
inline std::string isoDateTime(const CivilDateTime& instant, char separator = 'T') {
    return isoDate(instant.date) + separator + isoTime(instant.seconds);
}

// The day an ISO calendar date "YYYY-MM-DD" names (years 1000 to 9999);
// empty for any other text or a day the calendar does not have.
inline std::optional<std::chrono::year_month_day> readIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t widths[3] = {4, 2, 2};
    for (int part = 0; part < 3; ++part)
        for (std::size_t i = starts[part]; i < starts[part] + widths[part]; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            parts[part] = parts[part] * 10 + (text[i] - '0');
        }
    const std::chrono::year_month_day date{std::chrono::year(parts[0]),
                                           std::chrono::month(static_cast<unsigned>(parts[1])),
                                           std::chrono::day(static_cast<unsigned>(parts[2]))};
    if (parts[0] < 1000 || !date.ok())
        return std::nullopt;
    return date;
}

} // namespace varnex::calendar
