#pragma once
// A drift row's day on a chart's time axis: the date and time of day as the
// local time the axis shows, so that the labels read as the databases' dates.

#include <QDateTime>

namespace varnex::driftview {

QDateTime dateTimeOfDay(double day);
inline double chartTime(double day) {
    return static_cast<double>(dateTimeOfDay(day).toMSecsSinceEpoch());
}

} // namespace varnex::driftview
