#pragma once
// The Drift window's choice of what a point stands for: each row, or each
// session's mean (drift/SessionMeans.h).

#include "drift/SessionMeans.h"

class QComboBox;
class QWidget;

namespace varnex::driftview {

// "Per row" (the default) and "Per session mean"; named driftUnit.
QComboBox* newUnitChoice(QWidget* parent);
drift::DriftUnit chosenUnit(const QComboBox& choice);

} // namespace varnex::driftview
