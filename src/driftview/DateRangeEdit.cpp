/*
 * Builds two ends of a date range, each a check box that enables its date field, and reads them as
 * a DayRange in which an unticked end stays unset. rangeChanged is emitted when a box is toggled
 * or a ticked end's date changes.
 */
#include "driftview/DateRangeEdit.h"

#include "driftview/ChartTime.h"
#include "driftview/WholeDateEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace varnex::driftview {

DateRangeEdit::DateRangeEdit(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("driftDateRange"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    addEnd(QStringLiteral("S&ince"), QStringLiteral("driftSince"), sinceBox_, since_);
    layout->addWidget(sinceBox_);
    layout->addWidget(since_, 1);
    addEnd(QStringLiteral("U&ntil"), QStringLiteral("driftUntil"), untilBox_, until_);
    layout->addWidget(untilBox_);
    layout->addWidget(until_, 1);
}

// Fills the caller's member pointers through the references, so it must run before the constructor
// adds the widgets to the layout.
void DateRangeEdit::addEnd(const QString& text, const QString& name, QCheckBox*& box,
                           QDateEdit*& date) {
    box = new QCheckBox(text, this);
    box->setObjectName(name);
    date = new WholeDateEdit(this);
    date->setObjectName(name + QStringLiteral("Date"));
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date->setCalendarPopup(true);
    date->setKeyboardTracking(false);
    date->setEnabled(false);
    // Captures a copy of the pointer, not the reference, so date must already be created here.
    connect(box, &QCheckBox::toggled, this, [this, date](bool on) {
        date->setEnabled(on);
        Q_EMIT rangeChanged();
    });
    // An unticked end changes its date silently, which lets proposeDates set dates without a
    // signal.
    connect(date, &QDateEdit::dateChanged, this, [this, box] {
        if (box->isChecked())
            Q_EMIT rangeChanged();
    });
}

void DateRangeEdit::proposeDates(const QDate& since, const QDate& until) {
    // Proposals change nothing: the ticked ends keep the user's dates.
    if (!sinceBox_->isChecked())
        since_->setDate(since);
    if (!untilBox_->isChecked())
        until_->setDate(until);
}

drift::DayRange DateRangeEdit::range() const {
    drift::DayRange range;
    if (sinceBox_->isChecked())
        range.since = dayOfDate(since_->date());
    if (untilBox_->isChecked())
        range.until = dayOfDate(until_->date());
    return range;
}

} // namespace varnex::driftview
