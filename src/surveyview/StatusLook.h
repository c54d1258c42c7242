#pragma once
// How the Survey window shows a series' status: a word and an icon whose
// shape differs from status to status, so that colour is never all that
// tells them apart.

#include "survey/SeriesStatus.h"

#include <QIcon>
#include <QString>

#include <array>

namespace varnex::surveyview {

// Most worrying first, the order of survey::SeriesStatus.
inline constexpr std::array<survey::SeriesStatus, 5> kStatuses = {
    survey::SeriesStatus::Out, survey::SeriesStatus::Warn, survey::SeriesStatus::Unknown,
    survey::SeriesStatus::TooFew, survey::SeriesStatus::Ok};

// "out", "warn", "unknown", "too few", "ok".
QString statusWord(survey::SeriesStatus status);
// A filled circle with a bar (out), a triangle (warn), a ring with a
// question mark (unknown), a dotted ring (too few), a tick (ok).
QIcon statusIcon(survey::SeriesStatus status);

} // namespace varnex::surveyview
