/*
 * Fills a combo box with the two drift units, each item carrying its DriftUnit as an int, and
 * casts the current item's int back, so that the labels can be reworded without touching the
 * reading.
 */
#include "driftview/UnitChoice.h"

#include <QComboBox>

namespace varnex::driftview {

QComboBox* newUnitChoice(QWidget* parent) {
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("driftUnit"));
    // Qt makes the first item added the current one, hence the default.
    choice->addItem(QStringLiteral("Per row"), static_cast<int>(drift::DriftUnit::Row));
    choice->addItem(QStringLiteral("Per session mean"),
                    static_cast<int>(drift::DriftUnit::SessionMean));
    choice->setToolTip(
        QStringLiteral("Per session mean: one point per session (the rows of one day in one run "
                       "database), where a session's rows agree better than the sessions do"));
    return choice;
}

drift::DriftUnit chosenUnit(const QComboBox& choice) {
    return static_cast<drift::DriftUnit>(choice.currentData().toInt());
}

} // namespace varnex::driftview
