#pragma once
// A drift row's day (calendar::lineDays) in Qt's terms: on a chart's time
// axis as the local time the axis shows, so that the labels read as the
// databases' dates, and as the calendar day a date box shows.

#include <QDate>
#include <QDateTime>

namespace varnex::driftview {

QDateTime dateTimeOfDay(double day);
inline double chartTime(double day) {
    return static_cast<double>(dateTimeOfDay(day).toMSecsSinceEpoch());
}

// The calendar day a day falls on, and the day a calendar date starts.
QDate dateOfDay(double day);
double dayOfDate(const QDate& date);

} // namespace varnex::driftview
