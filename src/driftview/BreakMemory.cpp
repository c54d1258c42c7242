#include "driftview/BreakMemory.h"

#include "drift/DriftAnalysis.h"

#include <QDate>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace varnex::driftview {

namespace {

const QDate kDayZero(1899, 12, 30);

std::unique_ptr<QSettings> open(const QString& file) {
    if (file.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QStringLiteral("Varnex"), QStringLiteral("drift"));
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

// A slash would make the key a group of the settings.
QString keyOf(const QString& criteriaKey) {
    QString key = criteriaKey;
    key.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QStringLiteral("breaks/") + key;
}

} // namespace

BreakMemory::BreakMemory(QString settingsFile) : file_(std::move(settingsFile)) {}

std::vector<double> BreakMemory::breaks(const QString& criteriaKey) const {
    std::vector<double> days;
    for (const QString& text : open(file_)->value(keyOf(criteriaKey)).toStringList()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid())
            days.push_back(static_cast<double>(kDayZero.daysTo(date)));
    }
    std::sort(days.begin(), days.end());
    return days;
}

void BreakMemory::remember(const QString& criteriaKey, const std::vector<double>& days) const {
    QStringList dates;
    for (double day : days)
        dates << QString::fromStdString(drift::isoDate(day));
    const std::unique_ptr<QSettings> settings = open(file_);
    if (dates.isEmpty())
        settings->remove(keyOf(criteriaKey));
    else
        settings->setValue(keyOf(criteriaKey), dates);
    settings->sync();
}

} // namespace varnex::driftview
