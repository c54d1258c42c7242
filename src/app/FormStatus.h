#pragma once
// The status window that stands over the main window while a search runs:
// the last run database searched, how many of them are done, and Cancel.
// Not modal; Cancel, Escape and the close box ask the search to stop.

#include "search/SearchObserver.h"
#include "search/StatusWindow.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace varnex::app {

class FormStatus : public QDialog, public StatusWindow, public SearchObserver {
  public:
    // onCancel asks the running search to stop.
    FormStatus(QWidget* mainWindow, bool alwaysOnTop, std::function<void()> onCancel);

    // The search's side.
    void show() override;
    void setLabel(const std::string& text) override;
    void hide() override;
    void filesFound(const PathList& files) override;
    void fileFinished(std::size_t index, const SearchFileResult& file) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void requestCancel();

    std::function<void()> onCancel_;
    QLabel* label_;
    QProgressBar* progress_;
    QPushButton* cancel_;
};

} // namespace varnex::app
