#pragma once
// The Survey window: every series of standard counts below a directory in a
// sortable table, the most worrying first, with the count of each status
// above it. A status's count is also a switch that shows or hides its
// series; the filter box keeps the series whose texts hold its words.
// Activating a series (a double-click, Enter) chooses it; Save CSV writes
// the series the table shows, in its order; Save Report PDF writes the QC
// report of the series shown, with a page for the one selected (for each
// shown when none is).

#include "survey/SurveyResult.h"
#include "survey/SurveyRun.h"
#include "surveyreport/SurveyReport.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QModelIndex;
class QTableView;

namespace varnex::surveyview {

class SeriesFilterModel;
class SeriesTableModel;

struct SurveyWindowSetup {
    QString directory;  // what was surveyed, for the header
    QString saveFolder; // where the save dialog opens; empty: the working directory
    // How the survey was made and by what installation, for the report's first page.
    survey::SurveySettings settings;
    survey::ReportOrigin origin;
};

class SurveyWindow : public QWidget {
    Q_OBJECT

  public:
    SurveyWindow(std::shared_ptr<const survey::SurveyResult> result, SurveyWindowSetup setup,
                 QWidget* parent = nullptr);

    // Empty when written whole, else what went wrong (also shown in the window).
    QString saveCsv(const QString& path);
    // The QC report as a PDF; as saveCsv.
    QString saveReport(const QString& path);

  Q_SIGNALS:
    // A series was activated: its index among the survey's series.
    void seriesChosen(int index);

  protected:
    void keyPressEvent(QKeyEvent* event) override; // Escape closes

  private:
    QWidget* buildStatusSwitches();
    // The save dialog for filter, proposing name; a name typed without
    // extension gets it. Then save(path).
    void chooseFileAndSave(const QString& title, const QString& filter, const QString& name,
                           const QString& extension, QString (SurveyWindow::*save)(const QString&));
    std::vector<const survey::SurveySeries*> shownSeries() const;
    void fitColumns();
    void showReasons(const QModelIndex& current);
    void showShownCount();

    std::shared_ptr<const survey::SurveyResult> result_;
    SurveyWindowSetup setup_;
    SeriesTableModel* model_;
    SeriesFilterModel* filter_;
    QTableView* table_;
    QLineEdit* filterBox_;
    QLabel* reasons_;
    QLabel* shown_;
    QLabel* message_;
};

} // namespace varnex::surveyview
