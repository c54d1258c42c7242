#pragma once
// The reader pool of a search or survey with the index in front of it: a
// database whose entry in the index still fits (the same identity, the same
// reading rules, a checksum that holds) and that no program holds open is
// answered from the index; only the others go to the readers, and what they
// give is kept for the next time. The answers are taken as from a
// ReaderPool, file by file in list order, and are the answers the readers
// would have given.
//
// A file read for a search is read for every standard, so that the survey
// and any other search can be answered from it later; the search's own rows
// are picked out with the query's conditions. A file whose answer cannot be
// kept (damage, a failure, the database library's complaints) is read again
// with the search's own query, so that its message is the one the search
// without the index gives.

#include "index/FileIdentity.h"
#include "index/IndexLocation.h"
#include "index/RunIndex.h"
#include "reader/ReaderPool.h"
#include "rundb/LockFileCheck.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnex::index {

// What the walk gave besides the files: the entries of the files it no
// longer finds are dropped.
struct WalkedTree {
    std::string directory;
    bool recurse = false;
    std::vector<std::string> unreadable; // directories the walk could not read
};

class IndexedReaders {
  public:
    // Without choice.use, every file is read as a ReaderPool reads it.
    IndexedReaders(const IndexChoice& choice, const WalkedTree& walk,
                   const ReaderPoolSettings& settings, ReaderRequestKind kind,
                   const SearchCriteria& criteria, const PathList& files,
                   std::function<void()> whileWaiting, const std::atomic<bool>* stop,
                   const IndexNotice& notice);
    ~IndexedReaders();
    IndexedReaders(const IndexedReaders&) = delete;
    IndexedReaders& operator=(const IndexedReaders&) = delete;

    // As ReaderPool::take.
    std::optional<ReaderAnswer> take(std::size_t index);
    // As ReaderPool::newShortfall, of the readers this run started.
    std::optional<ReaderShortfall> newShortfall();

    // How many files were answered from the index so far.
    std::size_t answeredFromIndex() const { return fromIndex_; }

  private:
    static constexpr std::int32_t kFromIndex = -1;
    // Fewer files are looked up on one thread: a thread would cost more.
    static constexpr std::size_t kFilesPerPart = 512;

    void plan(const WalkedTree& walk);
    std::vector<char> lookUpAll();
    bool answerable(std::size_t i, EntryReader& reader, DatabaseUseCheck& useCheck,
                    ReaderReply& scratch);
    std::optional<ReaderAnswer> readAlone(std::size_t i);
    void asked(ReaderAnswer& answer) const;

    ReaderPoolSettings settings_;
    ReaderRequestKind kind_;
    SearchCriteria criteria_;
    const PathList& files_;
    std::function<void()> whileWaiting_;
    const std::atomic<bool>* stop_;
    std::unique_ptr<RunIndex> index_;
    std::vector<std::optional<FileIdentity>> identities_; // as before the file was read
    std::vector<std::int32_t> slots_; // per file: its place among toRead_, or kFromIndex
    std::vector<std::optional<ReaderAnswer>> kept_; // per file: its answer, taken in the plan
    PathList toRead_;
    std::unique_ptr<ReaderPool> pool_;
    std::size_t fromIndex_ = 0;
};

} // namespace varnex::index
