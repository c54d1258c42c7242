/*
 * Converts between fractional day numbers and Qt's dates and times, leaving the calendar
 * arithmetic to the calendar functions.
 */
#include "driftview/ChartTime.h"

#include "calendar/JetDate.h"

#include <cmath>

namespace varnex::driftview {

QDateTime dateTimeOfDay(double day) {
    // The fraction past the floor is the time of day: 0.75 gives 64800000 ms, 18:00. If it rounds
    // up to a full day, addMSecs carries into the next date.
    const int milliseconds = static_cast<int>(std::lround((day - std::floor(day)) * 86400000.0));
    return QDateTime(dateOfDay(day), QTime(0, 0)).addMSecs(milliseconds);
}

QDate dateOfDay(double day) {
    const std::chrono::year_month_day date = calendar::civilDateOfLineDay(day);
    return QDate(static_cast<int>(date.year()),
                 static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())));
}

double dayOfDate(const QDate& date) {
    using namespace std::chrono;
    return static_cast<double>(
        calendar::jetDays(year(date.year()) / month(static_cast<unsigned>(date.month())) /
                          std::chrono::day(static_cast<unsigned>(date.day()))));
}

} // namespace varnex::driftview
