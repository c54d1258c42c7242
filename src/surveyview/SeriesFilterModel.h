#pragma once
// What the Survey window's table shows of the series: those of the chosen
// statuses that hold every word of the filter text, sorted by
// SeriesTableModel::kSortRole.

#include "survey/SeriesStatus.h"

#include <QSortFilterProxyModel>
#include <QStringList>

#include <set>

namespace varnex::surveyview {

class SeriesFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    explicit SeriesFilterModel(QObject* parent = nullptr);

    // Shows the series of this status or not; all are shown at first.
    void showStatus(survey::SeriesStatus status, bool shown);
    bool statusShown(survey::SeriesStatus status) const;
    // Words (blank-separated), each found, without regard to letter case, in
    // the status, element, line, spectrometer, crystal, kV or standard of the
    // row: "si tap" keeps Si on TAP.
    void setFilterWords(const QString& text);

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    std::set<survey::SeriesStatus> hidden_;
    QStringList words_;
};

} // namespace varnex::surveyview
