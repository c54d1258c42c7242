#include "index/IndexedReaders.h"

#include "rundb/LockFileCheck.h"
#include "rundb/QueryConditions.h"

#include <algorithm>
#include <exception>
#include <string>
#include <thread>
#include <utility>

namespace varnex::index {

namespace {

// Every standard's rows hold what any search for a standard asks for; a
// search for other samples is read as it always was.
bool indexAnswers(ReaderRequestKind kind, const SearchCriteria& criteria) {
    return kind == ReaderRequestKind::EveryStandard ||
           criteria.SampleType == static_cast<std::int16_t>(StandardSampleType);
}

// A database in use is read, so that the reader refuses it as always; so is
// one whose lock file cannot be checked.
bool inUse(DatabaseUseCheck& check, const std::string& path) {
    try {
        return check.inUse(path);
    } catch (const std::exception&) {
        return true;
    }
}

} // namespace

IndexedReaders::IndexedReaders(const IndexChoice& choice, const WalkedTree& walk,
                               const ReaderPoolSettings& settings, ReaderRequestKind kind,
                               const SearchCriteria& criteria, const PathList& files,
                               std::function<void()> whileWaiting, const std::atomic<bool>* stop,
                               const IndexNotice& notice)
    : settings_(settings), kind_(kind), criteria_(criteria), files_(files),
      whileWaiting_(std::move(whileWaiting)), stop_(stop) {
    if (choice.use && indexAnswers(kind, criteria))
        index_ = RunIndex::open(choice.file, notice);
    if (index_)
        plan(walk);
    if (!index_)
        pool_ =
            std::make_unique<ReaderPool>(settings_, kind_, criteria_, files_, whileWaiting_, stop_);
    else if (!toRead_.empty())
        pool_ = std::make_unique<ReaderPool>(settings_, ReaderRequestKind::EveryStandard, criteria_,
                                             toRead_, whileWaiting_, stop_);
}

IndexedReaders::~IndexedReaders() = default; // the index writes its last batch

// A damaged index is set aside and built anew, and the plan made again:
// nothing of the damaged one is used. No index at all when none can be made.
void IndexedReaders::plan(const WalkedTree& walk) {
    for (;;) {
        try {
            index_->dropGone(walk.directory, walk.recurse, files_, walk.unreadable);
            const std::vector<char> found = lookUpAll();
            slots_.assign(files_.size(), kFromIndex);
            toRead_.clear();
            for (std::size_t i = 0; i < files_.size(); ++i)
                if (!found[i]) {
                    slots_[i] = static_cast<std::int32_t>(toRead_.size());
                    toRead_.push_back(files_[i]);
                }
            return;
        } catch (const IndexDamaged& damage) {
            if (!index_->rebuild(damage.what())) {
                index_.reset();
                return;
            }
        }
    }
}

// Which files the index answers. The files are looked up in parts, each on
// a thread with a reader of its own: a part is a run of neighbours, which
// share their directories. Throws IndexDamaged.
std::vector<char> IndexedReaders::lookUpAll() {
    identities_.assign(files_.size(), std::nullopt); // as before the file is read
    kept_.assign(files_.size(), std::nullopt);
    std::vector<char> found(files_.size(), 0);
    const std::size_t jobs = settings_.jobs == 0 ? defaultReaderJobs() : settings_.jobs;
    const std::size_t parts =
        std::clamp<std::size_t>((files_.size() + kFilesPerPart - 1) / kFilesPerPart, 1, jobs);
    std::vector<std::unique_ptr<EntryReader>> readers;
    try {
        for (std::size_t p = 0; p < parts; ++p)
            readers.push_back(index_->entryReader());
    } catch (const SqliteError&) { // not answered now: everything is read, and kept
        for (std::size_t i = 0; i < files_.size(); ++i)
            identities_[i] = fileIdentity(std::string(files_[i]));
        return found;
    }
    std::vector<std::exception_ptr> failures(parts);
    const auto lookUpPart = [&](std::size_t p) {
        const std::size_t begin = files_.size() * p / parts;
        const std::size_t end = files_.size() * (p + 1) / parts;
        DatabaseUseCheck useCheck;
        ReaderReply scratch;
        try {
            for (std::size_t i = begin; i < end; ++i) {
                identities_[i] = fileIdentity(std::string(files_[i]));
                found[i] = answerable(i, *readers[p], useCheck, scratch) ? 1 : 0;
            }
        } catch (...) {
            failures[p] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> threads;
        for (std::size_t p = 1; p < parts; ++p)
            threads.emplace_back(lookUpPart, p);
        lookUpPart(0);
    }
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    return found;
}

// Whether the file's entry fits; throws IndexDamaged. A search's answer is
// taken now, as it is small; the survey's, every standard, when its turn comes.
bool IndexedReaders::answerable(std::size_t i, EntryReader& reader, DatabaseUseCheck& useCheck,
                                ReaderReply& scratch) {
    const std::string path(files_[i]);
    if (!identities_[i] || inUse(useCheck, path))
        return false;
    try {
        if (kind_ == ReaderRequestKind::EveryStandard)
            return reader.holds(path, *identities_[i]);
        if (!reader.lookupInto(path, *identities_[i], scratch))
            return false;
        // The answer without its standards, whose storage the next entry reuses.
        StandardRows standards = std::move(scratch.answer.standards);
        ReaderAnswer& kept = kept_[i].emplace(std::move(scratch.answer));
        kept.standards = {};
        kept.rows = queryRowsOf(standards, criteria_);
        scratch.answer.standards = std::move(standards);
        return true;
    } catch (const SqliteError&) {
        return false; // not answered now: read
    }
}

std::optional<ReaderAnswer> IndexedReaders::take(std::size_t i) {
    if (!index_)
        return pool_->take(i);
    if (slots_[i] == kFromIndex) {
        // A search's answer was taken in the plan; the survey's is taken now.
        std::optional<ReaderAnswer> kept = std::exchange(kept_[i], std::nullopt);
        if (!kept) {
            try {
                kept = index_->lookup(std::string(files_[i]), *identities_[i]);
            } catch (const std::exception&) { // changed since the plan: read it
            }
        }
        if (!kept)
            return readAlone(i);
        ++fromIndex_;
        return kept;
    }
    std::optional<ReaderAnswer> answer = pool_->take(static_cast<std::size_t>(slots_[i]));
    if (!answer)
        return answer;
    if (!answerKept(*answer))
        return kind_ == ReaderRequestKind::EveryStandard ? answer : readAlone(i);
    answer->job = 0; // the pool's number of the file, not the run's
    if (identities_[i])
        index_->store(std::string(files_[i]), *identities_[i], *answer);
    asked(*answer);
    return answer;
}

// Turns an answer for every standard into the one the run asked for.
void IndexedReaders::asked(ReaderAnswer& answer) const {
    if (kind_ != ReaderRequestKind::Criteria)
        return;
    answer.rows = queryRowsOf(answer.standards, criteria_);
    answer.standards = {};
}

// The file read alone with the run's own request, as without the index.
std::optional<ReaderAnswer> IndexedReaders::readAlone(std::size_t i) {
    PathList one{files_[i]};
    ReaderPoolSettings settings = settings_;
    settings.jobs = 1;
    ReaderPool reader(settings, kind_, criteria_, one, whileWaiting_, stop_);
    return reader.take(0);
}

std::optional<ReaderShortfall> IndexedReaders::newShortfall() {
    return pool_ ? pool_->newShortfall() : std::nullopt;
}

} // namespace varnex::index
