/*
 * Walks a directory for databases, takes the standard rows of each from the readers in walk order,
 * and sorts them into one builder per series; the finished builders become the result. A database
 * that cannot be read is listed and passed over, while a cancel ends the reading but still
 * finishes the series gathered so far. The outcome is kept in result_ throughout: it starts as
 * Completed or Incomplete after the walk, and reading can lower it to Incomplete or set it to
 * Cancelled.
 */
#include "survey/SurveyRun.h"

#include "config/Configuration.h"
#include "failure/FailureReporter.h"
#include "index/IndexedReaders.h"
#include "platform/Files.h"
#include "search/SearchReport.h"
#include "survey/CollectedMessages.h"
#include "survey/SeriesBuilder.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

namespace varnex::survey {

namespace {

// Holds the state of a single survey. run() moves result_ out and consumes the builders, so an
// object serves for one run.
class Survey {
  public:
    Survey(const Configuration& config, const SurveySettings& settings, SurveyObserver& observer)
        : config_(config), settings_(settings), observer_(observer) {}

    SurveyResult run() {
        PathList files;
        {
            FailureReporter failure(messages_);
            DirectorySearch(failure, "*.mdb", settings_.directory, settings_.recurse, files,
                            settings_.links, &result_.unreadableDirectories);
            if (failure.ErrorFlag)
                return refuse(messages_.take());
        }
        // A walk that succeeds but finds nothing is refused too, before the observer hears of any
        // files.
        if (files.empty())
            return refuse("No .MDB file were found");
        observer_.filesFound(files);
        result_.headingLine = SearchHeadingLine(config_.files);
        result_.columnSeparator = config_.files.ColumnSeparator;
        // Set before readAll, which may change it: an unlisted directory already makes the survey
        // incomplete, even if each database found can be read.
        result_.outcome = result_.unreadableDirectories.empty() ? SurveyOutcome::Completed
                                                                : SurveyOutcome::Incomplete;
        readAll(files);
        // The map is ordered by SeriesKeyLess, which gives the result its order by key. This also
        // runs after a cancel, so the series then hold the rows read up to that point.
        for (auto& [key, builder] : series_)
            result_.series.push_back(std::move(builder).finish(settings_, result_.files));
        return std::move(result_);
    }

  private:
    SurveyResult refuse(std::string why) {
        result_.outcome = SurveyOutcome::Refused;
        result_.refusal = std::move(why);
        return std::move(result_);
    }

    // The flag is optional: without one the survey cannot be cancelled here.
    bool cancelRequested() const { return settings_.cancel && settings_.cancel->load(); }

    void readAll(const PathList& files) {
        index::WalkedTree walk{settings_.directory, settings_.recurse, {}};
        // The readers are told which directories could not be listed, so that the walk they are
        // given is not taken for a complete one.
        for (const UnreadableDirectory& directory : result_.unreadableDirectories)
            walk.unreadable.push_back(directory.path);
        index::IndexedReaders readers(
            settings_.index, walk, settings_.readers, ReaderRequestKind::EveryStandard, {}, files,
            [this] { observer_.waiting(); }, settings_.cancel,
            [this](const std::string& text) { observer_.indexNotice(text); });
        // Every file gets its entry and path before the first is read, so after a cancel the
        // databases not reached are still listed, as NotSearched.
        result_.files.resize(files.size());
        for (std::size_t i = 0; i < files.size(); ++i)
            result_.files[i].path = files[i];
        for (std::size_t i = 0; i < files.size(); ++i) {
            SurveyFile& file = result_.files[i];
            if (!readFile(readers, i, file)) {
                result_.outcome = SurveyOutcome::Cancelled;
                return;
            }
            // Asked after each file, since a shortfall may come to light while the readers work.
            tellShortfall(readers);
            observer_.fileFinished(i, file);
            // As the search: once the last file is read the survey is complete.
            if (cancelRequested() && i + 1 < files.size()) {
                result_.outcome = SurveyOutcome::Cancelled;
                return;
            }
        }
    }

    void tellShortfall(index::IndexedReaders& readers) {
        if (const std::optional<ReaderShortfall> shortfall = readers.newShortfall())
            observer_.readersLimited(shortfall->working, shortfall->asked, shortfall->reason);
    }

    // A database a search would stop on is listed with the reason and the
    // survey goes on, incomplete. False: cancelled before its reader answered.
    bool readFile(index::IndexedReaders& readers, std::size_t index, SurveyFile& file) {
        // A file may vanish between the walk and its turn; it is then listed without asking for
        // its reader's answer.
        if (entryGone(file.path))
            return unreadable(file, "File not found", true);
        std::optional<ReaderAnswer> taken = readers.take(index);
        if (!taken)
            return false;
        ReaderAnswer& answer = *taken;
        switch (answer.outcome) {
        case ReaderOutcome::Skipped:
            file.status = SearchFileStatus::Skipped;
            return true;
        case ReaderOutcome::CheckFailed:
        case ReaderOutcome::RecognitionDamaged:
            // The search passes over it too, with its message.
            return unreadable(file, answer.message, false);
        case ReaderOutcome::OpenFailed:
            // The file is looked for again because it may have gone since the check above; its
            // absence then explains the failure better than the reader's message.
            return unreadable(file, entryGone(file.path) ? "File not found" : answer.message, true);
        case ReaderOutcome::Failed:
        case ReaderOutcome::QueryDamaged:
            return unreadable(file, answer.message, true);
        case ReaderOutcome::Searched:
            break;
        }
        file.status = SearchFileStatus::Searched;
        const StandardRows& standards = answer.standards;
        // The series depends on the sample and element channel only: each
        // pair of the file is looked up once (null: rows no search asks for).
        std::unordered_map<std::uint64_t, SeriesBuilder*> seriesOfPair;
        RunQueryRow row; // one at a time: its texts keep their storage
        for (std::size_t i = 0; i < standards.rows.size(); ++i) {
            standards.fill(i, row);
            ++file.rows;
            const StandardRows::Row& indexes = standards.rows[i];
            // The sample index takes the upper 32 bits and the element index the lower: sample 2
            // and element 5 give 2 * 4294967296 + 5 = 8589934597, which no other pair gives while
            // both fit in 32 bits.
            const std::uint64_t pair = std::uint64_t{indexes.sample} << 32 | indexes.element;
            auto found = seriesOfPair.find(pair);
            if (found == seriesOfPair.end())
                found = seriesOfPair.emplace(pair, seriesOf(row, standards.kilovoltsSingle)).first;
            // The null is remembered for the pair as well, so its later rows are counted as stray
            // without another lookup. They are included in file.rows, counted above.
            if (!found->second) {
                ++file.strayRows;
                ++result_.strayRows;
                continue;
            }
            found->second->add(config_, settings_, messages_, index, file.path, row);
        }
        return true;
    }

    SeriesBuilder* seriesOf(const RunQueryRow& row, bool kilovoltsSingle) {
        const std::optional<SeriesKey> key = seriesKeyOf(row, kilovoltsSingle);
        // The pointer stays good while other series are added, because a std::map does not move
        // its elements. seriesOfPair relies on this.
        return key ? &seriesFor(*key) : nullptr;
    }

    // Always returns true, so that readFile can pass it on as "go on with the next file".
    bool unreadable(SurveyFile& file, std::string message, bool searchWouldStop) {
        file.status = SearchFileStatus::Unreadable;
        file.message = std::move(message);
        file.stopsSearch = searchWouldStop;
        // Lowers Completed alone, so a worse outcome is not overwritten. A file the search would
        // pass over leaves the outcome as it is.
        if (searchWouldStop && result_.outcome == SurveyOutcome::Completed)
            result_.outcome = SurveyOutcome::Incomplete;
        return true;
    }

    // The installation is asked about a series once, at its first row in any database; later rows
    // and files find the builder already there.
    SeriesBuilder& seriesFor(const SeriesKey& key) {
        auto found = series_.find(key);
        if (found == series_.end())
            found =
                series_
                    .emplace(key, SeriesBuilder(key, seriesInstallation(config_, key, messages_)))
                    .first;
        return found->second;
    }

    const Configuration& config_;
    const SurveySettings& settings_;
    SurveyObserver& observer_;
    CollectedMessages messages_;
    SurveyResult result_;
    std::map<SeriesKey, SeriesBuilder, SeriesKeyLess> series_;
};

} // namespace

SurveyResult runSurvey(const Configuration& config, const SurveySettings& settings,
                       SurveyObserver* observer) {
    // Stands in for a missing observer with its empty methods, so the survey need not test for
    // null at each call.
    SurveyObserver silent;
    return Survey(config, settings, observer ? *observer : silent).run();
}

} // namespace varnex::survey
