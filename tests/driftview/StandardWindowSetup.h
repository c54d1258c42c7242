#pragma once
// What the Drift window tests open the window with: the demo's standard 14,
// its break dates kept in a file of the test's own.

#include "driftview/DriftWindow.h"

namespace varnex::driftview {

inline DriftWindowSetup standardWindowSetup(const QString& settingsFile) {
    DriftWindowSetup s;
    s.title = QStringLiteral("Standard 14: Si ka, spectrometer 1, TAP, 15 kV");
    s.criteriaKey = QStringLiteral("Si ka 1 TAP 15 kV standard 14");
    s.settingsFile = settingsFile;
    return s;
}

} // namespace varnex::driftview
