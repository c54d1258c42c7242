#pragma once
// The survey's series as a read-only table, one row per series in the
// survey's order. Each cell gives its text (DisplayRole), a value to sort
// by (kSortRole: numbers as numbers, the status by how worrying it is) and,
// in the Status column, the status icon; the Trend column gives the
// intensities the sparkline draws (kTrendRole).

#include "survey/SurveyResult.h"
#include "surveyview/StatusLook.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <array>

#include <memory>

namespace varnex::surveyview {

class SeriesTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column {
        Status,
        Element,
        Line,
        Spectrometer,
        Crystal,
        Kilovolts,
        Standard,
        Trend,
        Rows,
        First,
        Last,
        Latest,
        Mean,
        Rsd,
        Slope, // with its standard error: "1.147 ± 0.210"
        LastBreak,
        Reasons,
        ColumnCount
    };
    static constexpr int kSortRole = Qt::UserRole + 1;
    // QList<double>: the latest intensities (OnCount/Beam) in time order.
    static constexpr int kTrendRole = Qt::UserRole + 2;
    // The points the sparkline draws at most: the latest ones.
    static constexpr int kTrendPoints = 60;

    explicit SeriesTableModel(std::shared_ptr<const survey::SurveyResult> result,
                              QObject* parent = nullptr);

    const survey::SurveyResult& result() const { return *result_; }
    const survey::SurveySeries& series(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    std::shared_ptr<const survey::SurveyResult> result_;
    // Drawn once: each paint of the table asks for them again.
    std::array<QIcon, kStatuses.size()> icons_;
};

} // namespace varnex::surveyview
