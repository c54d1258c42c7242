#include "driftview/ChartTime.h"

#include <cmath>

namespace varnex::driftview {

QDateTime dateTimeOfDay(double day) {
    const double whole = std::floor(day);
    const int milliseconds = static_cast<int>(std::lround((day - whole) * 86400000.0));
    return QDateTime(QDate(1899, 12, 30).addDays(static_cast<qint64>(whole)), QTime(0, 0))
        .addMSecs(milliseconds);
}

} // namespace varnex::driftview
