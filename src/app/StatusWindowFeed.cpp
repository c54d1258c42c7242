/*
 * Re-emits each call as a Qt signal, with text and counts converted to values of their own that
 * can cross threads.
 */
#include "app/StatusWindowFeed.h"

namespace varnex::app {

void StatusWindowFeed::show() {
    Q_EMIT shown();
}

void StatusWindowFeed::setLabel(const std::string& text) {
    Q_EMIT labelChanged(QString::fromStdString(text));
}

void StatusWindowFeed::hide() {
    Q_EMIT hidden();
}

void StatusWindowFeed::filesFound(const PathList& files) {
    Q_EMIT fileCountKnown(static_cast<int>(files.size()));
}

void StatusWindowFeed::fileFinished(std::size_t index, const SearchFileResult&) {
    // The zero-based index becomes a count: finishing index 4 reports 5 files done.
    Q_EMIT filesDone(static_cast<int>(index) + 1);
}

void StatusWindowFeed::fileFinished(std::size_t index, const survey::SurveyFile&) {
    Q_EMIT filesDone(static_cast<int>(index) + 1);
}

} // namespace varnex::app
