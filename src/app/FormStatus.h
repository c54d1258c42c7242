#pragma once
// The status window that stands over the main window while a search runs:
// the last run database searched, how many of them are done, and Cancel.
// Not modal; Cancel, Escape and the close box ask the search to stop. The
// search feeds it through a StatusWindowFeed.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace varnex::app {

class StatusWindowFeed;

class FormStatus : public QDialog {
    Q_OBJECT

  public:
    FormStatus(QWidget* mainWindow, bool alwaysOnTop);

    // Shows what feed tells from the search.
    void follow(const StatusWindowFeed& feed);

  Q_SIGNALS:
    // Cancel, Escape or the close box: the running search is to stop.
    void cancelRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void showEmpty();
    void setFileCount(int count);

    QLabel* label_;
    QProgressBar* progress_;
    QPushButton* cancel_;
};

} // namespace varnex::app
