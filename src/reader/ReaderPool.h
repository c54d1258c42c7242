#pragma once
// The reader processes of one search: the files of the walk are handed out to
// a pool of readers a few ahead of the one the search is at, and their
// answers are taken strictly in list order, so that the search reports
// exactly what one reader would have given it.
//
// A reader that dies, passes its time limit or writes what is no frame of
// the protocol is ended and replaced; the database it was reading gets an
// answer that says what happened: CheckFailed when recognition test 1 was
// still running (the search goes on), Failed after it (the search stops).
//
// A search that is to stop (its stop flag set) waits a short while for the
// answer it waits for, then takes none: the readers are ended with the pool.

#include "platform/PathList.h"
#include "reader/ReaderProtocol.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace varnex {

class ReaderProcess;

struct ReaderPoolSettings {
    std::string program;                          // empty: defaultReaderProgram()
    unsigned jobs = 0;                            // readers at once; 0: one per core
    std::uint64_t memoryLimitBytes = 2ull << 30;  // each reader's address space
    std::chrono::milliseconds timeLimit{120'000}; // per database
};

// The number of readers that 0 stands for: the number of cores.
unsigned defaultReaderJobs();

// Fewer readers run than were asked for: the machine would not start more.
struct ReaderShortfall {
    std::size_t working = 0;
    std::size_t asked = 0;
    std::string reason; // why the first that could not be started could not
};

class ReaderPool {
  public:
    // whileWaiting is called at least every 20 ms while the search waits for
    // an answer (the desktop program lets its events run there). stop, when
    // given, is the search's request to stop, looked at as often.
    ReaderPool(const ReaderPoolSettings& settings, const SearchCriteria& criteria,
               const PathList& files, std::function<void()> whileWaiting,
               const std::atomic<bool>* stop = nullptr);
    // The same for a request of another kind (criteria is then unused).
    ReaderPool(const ReaderPoolSettings& settings, ReaderRequestKind kind,
               const SearchCriteria& criteria, const PathList& files,
               std::function<void()> whileWaiting, const std::atomic<bool>* stop = nullptr);
    ~ReaderPool(); // ends every reader at once; nothing more is read
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    // The answer for files[index]; indices must be taken in order, 0 first.
    // Nothing when the search was asked to stop and the answer did not come
    // within a short grace: the file was not read.
    std::optional<ReaderAnswer> take(std::size_t index);

    // Set once a reader could not be started while others ran.
    std::optional<ReaderShortfall> shortfall() const;
    // The shortfall the first time it is asked for once it arose, then
    // nothing: what a run tells its observer once.
    std::optional<ReaderShortfall> newShortfall();

  private:
    // Each reader has the database it reads and the next one waiting in its
    // socket, so that it never waits for the search between two databases.
    static constexpr std::size_t QueueDepth = 2;

    struct Reader {
        std::unique_ptr<ReaderProcess> process;
        std::deque<std::size_t> jobs; // the first is being read
        bool testTwo = false;         // recognition test 1 of the first job has passed
        std::chrono::steady_clock::time_point deadline; // of the first job
        bool unavailable = false; // could not be started while others ran: not used again
    };

    bool stopNow();
    void handOut();
    std::optional<std::size_t> nextToHandOut();
    void give(Reader& reader, std::size_t job);
    void waitOnce();
    void readFrom(Reader& reader);
    void fail(Reader& reader, const std::string& what);
    std::string failureText(std::size_t job, const std::string& what) const;

    ReaderPoolSettings settings_;
    SearchCriteria criteria_;
    ReaderRequestKind kind_;
    const PathList& files_;
    std::function<void()> whileWaiting_;
    std::chrono::steady_clock::time_point lastWaitCall_;
    std::chrono::steady_clock::time_point lastWaitEnd_{}; // none before the first wait
    std::vector<Reader> readers_;
    std::set<std::size_t> returned_; // jobs of a failed reader that it had not begun
    std::size_t nextJob_ = 0;        // the next file to hand out
    std::size_t nextTake_ = 0;       // the file the search waits for
    std::size_t lookahead_;
    std::map<std::size_t, ReaderAnswer> answers_;
    const std::atomic<bool>* stop_;
    std::optional<std::chrono::steady_clock::time_point> stopSeen_; // when stop_ was first seen set
    std::string unavailableReason_; // of the first reader marked unavailable
    bool shortfallTaken_ = false;   // newShortfall() has given it
};

} // namespace varnex
