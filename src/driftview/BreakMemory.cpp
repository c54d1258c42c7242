#include "driftview/BreakMemory.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace varnex::driftview {

namespace {

// More than a user types in years: a larger file is not read, so that it
// cannot hold up the window.
constexpr qint64 kLargestFile = qint64{256} * 1024;

QString defaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Varnex/drift.ini");
}

// The settings, or nothing when the file is there but not a regular file of
// a sensible size: a FIFO in its place would block the window for ever.
std::unique_ptr<QSettings> open(const QString& file) {
    const QFileInfo info(file);
    if (info.exists() && (!info.isFile() || info.size() > kLargestFile))
        return nullptr;
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

// A slash would make the key a group of the settings.
QString keyOf(const QString& criteriaKey) {
    QString key = criteriaKey;
    key.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QStringLiteral("breaks/") + key;
}

} // namespace

BreakMemory::BreakMemory(QString settingsFile)
    : file_(settingsFile.isEmpty() ? defaultFile() : std::move(settingsFile)) {}

std::vector<drift::GivenBreak> BreakMemory::breaks(const QString& criteriaKey) const {
    std::vector<drift::GivenBreak> breaks;
    const std::unique_ptr<QSettings> settings = open(file_);
    if (!settings)
        return breaks;
    // Each entry as --break takes it: YYYY-MM-DD="NOTE" or the date alone.
    for (const QString& text : settings->value(keyOf(criteriaKey)).toStringList())
        if (auto given = drift::readGivenBreak(text.toStdString()))
            breaks.push_back(std::move(*given));
    std::stable_sort(
        breaks.begin(), breaks.end(),
        [](const drift::GivenBreak& a, const drift::GivenBreak& b) { return a.day < b.day; });
    return breaks;
}

void BreakMemory::remember(const QString& criteriaKey,
                           const std::vector<drift::GivenBreak>& breaks) const {
    QStringList dates;
    for (const drift::GivenBreak& given : breaks)
        dates << QString::fromStdString(drift::givenBreakEntry(given));
    const std::unique_ptr<QSettings> settings = open(file_);
    if (!settings)
        return;
    if (dates.isEmpty())
        settings->remove(keyOf(criteriaKey));
    else
        settings->setValue(keyOf(criteriaKey), dates);
    settings->sync();
}

} // namespace varnex::driftview
