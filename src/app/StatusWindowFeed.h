#pragma once
// The search's side of the status window: the core's status window and
// observer calls, made on the search's worker thread, become signals that
// the status window (FormStatus) takes on the GUI thread, in order; so do
// the survey's observer calls.

#include "search/SearchObserver.h"
#include "search/StatusWindow.h"
#include "survey/SurveyRun.h"

#include <QObject>
#include <QString>

namespace varnex::app {

class StatusWindowFeed : public QObject,
                         public StatusWindow,
                         public SearchObserver,
                         public survey::SurveyObserver {
    Q_OBJECT

  public:
    using QObject::QObject;

    void show() override;
    void setLabel(const std::string& text) override;
    void hide() override;
    void filesFound(const PathList& files) override;
    void fileFinished(std::size_t index, const SearchFileResult& file) override;
    void fileFinished(std::size_t index, const survey::SurveyFile& file) override;

  Q_SIGNALS:
    void shown();
    void labelChanged(const QString& text);
    void hidden();
    void fileCountKnown(int count);
    void filesDone(int count);
};

} // namespace varnex::app
