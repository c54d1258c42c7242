#pragma once
// The Drift window's date range: "Since" and "Until", each a check box with
// a date field; an end not ticked is open. A date typed into a field counts
// once it is whole (Enter or leaving the field), not at every digit.

#include "drift/DayRange.h"

#include <QWidget>

class QCheckBox;
class QDate;
class QDateEdit;

namespace varnex::driftview {

class DateRangeEdit : public QWidget {
    Q_OBJECT
  public:
    explicit DateRangeEdit(QWidget* parent = nullptr);

    // The dates an end shows while it is not ticked: the rows' first and last.
    void proposeDates(const QDate& since, const QDate& until);
    drift::DayRange range() const;

  Q_SIGNALS:
    void rangeChanged();

  private:
    void addEnd(const QString& text, const QString& name, QCheckBox*& box, QDateEdit*& date);

    QCheckBox* sinceBox_ = nullptr;
    QDateEdit* since_ = nullptr;
    QCheckBox* untilBox_ = nullptr;
    QDateEdit* until_ = nullptr;
};

} // namespace varnex::driftview
