#pragma once
// The Drift window: the drift charts of a finished search's rows with the
// segment statistics and the rows (their selection marked in the charts)
// beside them. The user adds and removes break dates
// (remembered per standard criteria), hovers a point to read its row and
// clicks it to choose its report line; the charts save as PNG or SVG, the
// statistics and the rows as CSV. A date range limits the rows analysed; a
// zoom on the time axis only changes the view. It needs nothing of the main
// window: plain rows in.

#include "drift/DriftAnalysis.h"
#include "drift/SegmentFields.h"
#include "driftview/BreakMemory.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QTabWidget;

namespace varnex::driftview {

class DateRangeEdit;
class DriftCharts;
class DriftRowTable;

struct DriftWindowSetup {
    // What was searched for: "Standard 14: Si ka, spectrometer 1, TAP, 15 kV".
    QString title;
    // The standard criteria the break dates are remembered for (any text
    // that names them: element, line, spectrometer, crystal, kV, standard).
    QString criteriaKey;
    // Rows the search left out for a zero beam (not among the rows).
    std::size_t zeroBeamRows = 0;
    // Why the rows may not be all there are ("incomplete: cancelled after 3
    // of 55 files"); empty when the search was complete. Shown in the header
    // and on the charts, so that a saved picture carries it too.
    QString incompleteness;
    // Where the break dates are kept; empty: drift.ini in the user's configuration directory.
    QString settingsFile;
    // What the save dialogs propose: the file name without extension
    // ("Si-ka-1-TAP-15kV-std14"; empty: "drift") in the folder last saved into
    // (empty: the working directory).
    QString fileStem;
    QString saveFolder;
    // What was searched for, leading every line of the statistics CSV.
    std::vector<drift::LeadingColumn> criteriaColumns;
};

class DriftWindow : public QWidget {
    Q_OBJECT
  public:
    // rows: the search's report rows in any order, DriftRow::reportLine their
    // line among its report lines.
    DriftWindow(std::vector<drift::DriftRow> rows, DriftWindowSetup setup,
                QWidget* parent = nullptr);
    ~DriftWindow() override;

    const drift::DriftAnalysis& analysis() const { return analysis_; }

    // Breaks as the window's buttons add and remove them (whole days since
    // calendar::kJetEpoch); adding a day already there gives it the new note.
    void addBreak(const drift::GivenBreak& given);
    void removeBreak(double day);

    // Each written whole or not at all; empty when written, else what went
    // wrong (also shown in the window).
    QString savePicture(const QString& path); // .png or .svg
    QString saveStatistics(const QString& path);
    QString saveRows(const QString& path);

  Q_SIGNALS:
    // A point of the charts was clicked: its row's line among the search's report lines.
    void reportLineChosen(int reportLine);
    // A file was chosen in a save dialog: its folder, for the next dialog.
    void saveFolderChosen(const QString& folder);

  protected:
    // The first show fits the window to its screen, over its parent.
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override; // Escape closes

  private:
    void analyse();
    // What was searched for and the date range, leading every line of the CSVs.
    std::vector<drift::LeadingColumn> leadingColumns() const;
    QString chartTitle() const; // the title, marked when the rows may be incomplete
    void showRow(int row);
    // nameEnd: what follows the proposed name's stem, its suffix last (".png", "-rows.csv").
    void chooseFileAndSave(const QString& filter, const QString& nameEnd,
                           QString (DriftWindow::*save)(const QString& path));
    QString writeCsv(const QString& path, const std::string& csv);
    QString tell(const QString& problem);

    std::vector<drift::DriftRow> rows_;
    DriftWindowSetup setup_;
    BreakMemory memory_;
    drift::DriftSettings settings_;
    drift::DriftAnalysis analysis_;

    DriftCharts* charts_;
    DateRangeEdit* range_;
    QTableWidget* table_;
    DriftRowTable* rowTable_;
    QDateEdit* breakDate_;
    QLineEdit* breakNote_;
    QListWidget* breakList_;
    QCheckBox* suggest_;
    QComboBox* unit_;
    QLabel* counts_;
    QLabel* suggested_;
    QLabel* hover_;
    bool placed_ = false;
};

} // namespace varnex::driftview
