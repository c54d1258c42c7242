#include "search/SearchObserver.h"

namespace varnex {

void SearchRecorder::searchStarted(const SearchCriteria& criteria, bool useDeadtimeCorrection) {
    result = SearchResult{};
    result.criteria = criteria;
    result.useDeadtimeCorrection = useDeadtimeCorrection;
}

void SearchRecorder::filesFound(const PathList& files) {
    result.files.clear();
    for (std::string_view path : files)
        result.files.push_back({std::string(path), SearchFileStatus::NotSearched, 0});
}

void SearchRecorder::theoreticalPosition(float position) {
    result.theoreticalPosition = position;
}

void SearchRecorder::fileFinished(std::size_t index, SearchFileStatus status,
                                  std::int32_t recordCount) {
    if (index >= result.files.size())
        return;
    result.files[index].status = status;
    result.files[index].recordCount = recordCount;
}

void SearchRecorder::rowReported(const SearchReportRow& row) {
    result.rows.push_back(row);
}

void SearchRecorder::searchEnded(SearchOutcome outcome, std::int32_t lineCount) {
    result.outcome = outcome;
    result.lineCount = lineCount;
}

const char* searchFileStatusName(SearchFileStatus status) {
    switch (status) {
    case SearchFileStatus::NotSearched:
        return "not_searched";
    case SearchFileStatus::Searched:
        return "searched";
    case SearchFileStatus::Skipped:
        return "skipped";
    case SearchFileStatus::Unreadable:
        return "unreadable";
    }
    return "not_searched";
}

} // namespace varnex
