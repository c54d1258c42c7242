#include "misc/Format.h"

#include "failure/FailureReporter.h"

#include <chrono>
#include <clocale>
#include <cmath>
#include <ctime>
#include <langinfo.h>

namespace varnex {

namespace {

constexpr long secondsPerDay = 86400;

// The Jet date split into its calendar day and time of day.
struct JetDateTime {
    long days = 0;    // whole days since 1899-12-30 (signed)
    long seconds = 0; // time of day, 0 to 86399
    std::chrono::year_month_day date;
};

JetDateTime splitJetDate(double jetDate) {
    // 0100-01-01 to 9999-12-31, the range a Jet date may hold.
    if (!(jetDate > -657435.0 && jetDate < 2958466.0))
        throw RuntimeFailure("Overflow");
    const double whole = std::trunc(jetDate);
    JetDateTime split;
    split.days = static_cast<long>(whole);
    split.seconds = std::lround(std::fabs(jetDate - whole) * secondsPerDay);
    if (split.seconds >= secondsPerDay) { // 23:59:59.6 is the next midnight
        split.seconds -= secondsPerDay;
        ++split.days;
    }
    using namespace std::chrono;
    split.date = year_month_day(sys_days(year(1899) / December / 30) + days(split.days));
    return split;
}

// value (0 to 9999) with `width` digits, zero-padded: the texts of a
// date's parts, written for every report line.
void appendDigits(std::string& text, long value, int width) {
    char digits[4];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = static_cast<char>('0' + value % 10);
    text.append(digits, static_cast<std::size_t>(width));
}

std::string isoDate(const std::chrono::year_month_day& date) {
    std::string text;
    appendDigits(text, static_cast<int>(date.year()), 4); // 100 to 9999, as splitJetDate allows
    text += '-';
    appendDigits(text, static_cast<unsigned>(date.month()), 2);
    text += '-';
    appendDigits(text, static_cast<unsigned>(date.day()), 2);
    return text;
}

std::string isoTime(long seconds) {
    std::string text;
    appendDigits(text, seconds / 3600, 2);
    text += ':';
    appendDigits(text, seconds / 60 % 60, 2);
    text += ':';
    appendDigits(text, seconds % 60, 2);
    return text;
}

bool timeLocaleIsPlainC() {
    const char* name = std::setlocale(LC_TIME, nullptr);
    if (name == nullptr)
        return true;
    const std::string_view locale(name);
    return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

std::string localeText(const JetDateTime& split, nl_item format) {
    using namespace std::chrono;
    const sys_days day(split.date);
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
    const std::size_t length = std::strftime(text, sizeof text, nl_langinfo(format), &fields);
    return std::string(text, length);
}

} // namespace

std::string GeneralDate(double jetDate) {
    const JetDateTime split = splitJetDate(jetDate);
    const bool plainC = timeLocaleIsPlainC();
    const bool showDate = split.days != 0;
    const bool showTime = split.seconds != 0 || !showDate;
    std::string text;
    if (showDate)
        text = plainC ? isoDate(split.date) : localeText(split, D_FMT);
    if (showDate && showTime)
        text += ' ';
    if (showTime)
        text += plainC ? isoTime(split.seconds) : localeText(split, T_FMT);
    return text;
}

std::string IsoDateTime(double jetDate) {
    const JetDateTime split = splitJetDate(jetDate);
    return isoDate(split.date) + "T" + isoTime(split.seconds);
}

} // namespace varnex
