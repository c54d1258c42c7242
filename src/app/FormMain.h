#pragma once
// The main window: the search boxes, the drive and directory lists, Search,
// the log box and the menus. Start-up runs as soon as it is first shown;
// closing it ends the program. While a search runs on the core's worker
// thread, what would touch the search's state waits.

#include "search/SearchObserver.h"
#include "survey/SurveyResult.h"

#include <QList>
#include <QMainWindow>
#include <QTextOption>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QPushButton;
class QTextEdit;
class QTimer;

namespace varnex::app {

class CoreBridge;
class DriveListView;
class FormStatus;
class RichTextLogControl;
class StatusWindowFeed;

// Receives the rows of the last search that found any (the Drift window).
using DriftHook = std::function<void(const std::vector<SearchReportRow>&)>;
// Receives what a survey found (the Survey window).
using SurveyHook = std::function<void(std::shared_ptr<const survey::SurveyResult>)>;

class FormMain : public QMainWindow {
  public:
    explicit FormMain(CoreBridge& core, QWidget* parent = nullptr);
    ~FormMain() override;

    // Sets what "&Drift" opens; without one the button and menu item stay disabled.
    void setDriftHook(DriftHook hook);
    // Sets what a survey's end shows; without one "S&urvey..." and its
    // button stay disabled.
    void setSurveyHook(SurveyHook hook);
    FormStatus& statusWindow();
    // Selects the last search's report line numbered index (from 0) in TextLog
    // and scrolls to it; false when the log no longer holds it or a search runs.
    bool selectReportLine(std::size_t index);
    DriveListView& driveList();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void buildMenus();
    void startUp();
    void search();
    void setSearching(bool searching);
    void updateMarks();
    void updateDrift();
    void updateSurvey();
    void fitLog();
    // Sets the log's tab stops under the report's heading, in the log's font.
    void fitReportColumns();
    void applyReportColumns();

    CoreBridge& core_;
    QTextEdit* log_ = nullptr;
    std::unique_ptr<RichTextLogControl> logControl_;
    QTimer* timer_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* driftButton_ = nullptr;
    QPushButton* surveyButton_ = nullptr;
    QAction* debugMode_ = nullptr;
    QAction* extendedFormat_ = nullptr;
    QAction* saveToDiskLog_ = nullptr;
    QAction* drift_ = nullptr;
    QAction* survey_ = nullptr;
    DriveListView* drives_ = nullptr;
    FormStatus* status_ = nullptr;
    StatusWindowFeed* statusFeed_ = nullptr;
    std::vector<QWidget*> searchInputs_; // the boxes the search reads
    std::vector<QAction*> logItems_;     // the menu items that use the log
    QList<QTextOption::Tab> reportTabs_; // the log's, as fitReportColumns measured them
    DriftHook driftHook_;
    SurveyHook surveyHook_;
    bool searching_ = false;
    bool startUpTried_ = false;
    bool startUpFailed_ = false; // tried again at the next activation
    bool starting_ = false;      // the start-up sequence is running
    bool closeAfterSearch_ = false;
};

} // namespace varnex::app
