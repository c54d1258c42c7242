#pragma once
// The survey: one pass over the run databases below a directory reads every
// on-peak count of every standard (Sample.Types 1) once, in the reader
// processes, and groups the rows into the series one search each would find.
// Each series gets the search's own row rules and report lines, its drift
// analysis and its status. Qt-free; a front end runs it on any thread and
// hears of its progress through the observer, on that thread.

#include "drift/DriftAnalysis.h"
#include "index/IndexLocation.h"
#include "reader/ReaderPool.h"
#include "search/DirectorySearch.h"
#include "survey/SeriesStatus.h"
#include "survey/SurveyResult.h"

#include <atomic>
#include <optional>
#include <string>

namespace varnex {
struct Configuration;
}

namespace varnex::survey {

struct SurveySettings {
    std::string directory;
    bool recurse = false;
    SymbolicLinks links = SymbolicLinks::Follow;
    bool useDeadtimeCorrection = true; // as the search's switch
    ReaderPoolSettings readers;
    index::IndexChoice index; // the databases read before, as the search's
    // Keeps only the report rows measured with since <= day < before (days as
    // DriftRow::day counts them, as varnex-cli's --since and --until give
    // them); with either, rows without a date are left out.
    std::optional<double> since;
    std::optional<double> before;
    drift::DriftSettings drift;
    StatusRules rules;
    // Set (from any thread) to cancel: looked at between databases and while
    // waiting for the readers.
    const std::atomic<bool>* cancel = nullptr;
};

class SurveyObserver {
  public:
    virtual ~SurveyObserver() = default;
    // The databases of the walk, before any is read.
    virtual void filesFound(const PathList& /*files*/) {}
    // index counts from 0 in the order of filesFound.
    virtual void fileFinished(std::size_t /*index*/, const SurveyFile& /*file*/) {}
    // Called at least every 20 ms while the survey waits for its readers.
    virtual void waiting() {}
    // Fewer readers than asked for could be started; told once.
    virtual void readersLimited(std::size_t /*working*/, std::size_t /*asked*/,
                                const std::string& /*reason*/) {}
    // What became of the index, when it could not be used as it was: one line.
    virtual void indexNotice(const std::string& /*text*/) {}
};

// Runs the survey over settings.directory with the loaded installation.
SurveyResult runSurvey(const Configuration& config, const SurveySettings& settings,
                       SurveyObserver* observer = nullptr);

} // namespace varnex::survey
