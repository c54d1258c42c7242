#include "index/IndexedReaders.h"

#include "rundb/LockFileCheck.h"
#include "rundb/QueryConditions.h"

#include <string>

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
bool inUse(const std::string& path) {
    try {
        return databaseInUse(path);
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
    identities_.resize(files_.size());
    for (std::size_t i = 0; i < files_.size(); ++i)
        identities_[i] = fileIdentity(std::string(files_[i]));
    for (;;) {
        try {
            index_->dropGone(walk.directory, walk.recurse, files_, walk.unreadable);
            slots_.assign(files_.size(), kFromIndex);
            toRead_.clear();
            for (std::size_t i = 0; i < files_.size(); ++i)
                if (!answerable(i)) {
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

// Whether the file's entry fits; throws IndexDamaged.
bool IndexedReaders::answerable(std::size_t i) {
    const std::string path(files_[i]);
    if (!identities_[i] || inUse(path))
        return false;
    try {
        return index_->holds(path, *identities_[i]);
    } catch (const SqliteError&) {
        return false; // not answered now: read
    }
}

std::optional<ReaderAnswer> IndexedReaders::take(std::size_t i) {
    if (!index_)
        return pool_->take(i);
    if (slots_[i] == kFromIndex) {
        std::optional<ReaderAnswer> kept;
        try {
            kept = index_->lookup(std::string(files_[i]), *identities_[i]);
        } catch (const std::exception&) { // changed since the plan: read it
        }
        if (!kept)
            return readAlone(i);
        ++fromIndex_;
        asked(*kept);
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
