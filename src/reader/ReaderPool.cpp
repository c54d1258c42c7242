#include "reader/ReaderPool.h"

#include "platform/EscapedText.h"
#include "platform/RuntimeFailure.h"
#include "reader/ReaderProcess.h"

#include <algorithm>
#include <thread>

#include <poll.h>

namespace varnex {

namespace {

// The longest the search waits without calling whileWaiting.
constexpr std::chrono::milliseconds WaitStep{10};
// Added to the time limit of a new reader's first database: starting the
// process is not reading the database (and takes long in a sanitizer build).
constexpr std::chrono::milliseconds StartAllowance{2000};
// A pause of the search this long is taken for the search being stopped.
constexpr std::chrono::milliseconds StoppedGap{1000};
// How long the awaited answer is still waited for once the search is to stop:
// an answer on its way is reported rather than lost, a hung reader is not
// waited for.
constexpr std::chrono::milliseconds StopGrace{150};
// How long a reader whose socket closed is given to be gone.
constexpr int EndingGraceMilliseconds = 200;

std::string durationText(std::chrono::milliseconds limit) {
    if (limit.count() % 1000 == 0)
        return std::to_string(limit.count() / 1000) + " seconds";
    return std::to_string(limit.count()) + " ms";
}

} // namespace

unsigned defaultReaderJobs() {
    return std::max(1u, std::thread::hardware_concurrency());
}

ReaderPool::ReaderPool(const ReaderPoolSettings& settings, const SearchCriteria& criteria,
                       const PathList& files, std::function<void()> whileWaiting,
                       const std::atomic<bool>* stop)
    : ReaderPool(settings, ReaderRequestKind::Criteria, criteria, files, std::move(whileWaiting),
                 stop) {}

ReaderPool::ReaderPool(const ReaderPoolSettings& settings, ReaderRequestKind kind,
                       const SearchCriteria& criteria, const PathList& files,
                       std::function<void()> whileWaiting, const std::atomic<bool>* stop)
    : settings_(settings), criteria_(criteria), kind_(kind), files_(files),
      whileWaiting_(std::move(whileWaiting)), lastWaitCall_(std::chrono::steady_clock::now()),
      stop_(stop) {
    if (settings_.program.empty())
        settings_.program = defaultReaderProgram();
    const unsigned jobs = settings_.jobs == 0 ? defaultReaderJobs() : settings_.jobs;
    readers_.resize(std::clamp<std::size_t>(files.size(), 1, jobs));
    // How far the readers may run ahead of the search: far enough that a
    // large database does not leave the other readers idle, near enough that
    // the answers held stay few.
    lookahead_ = 8 * readers_.size();
}

ReaderPool::~ReaderPool() {
    // An idle reader is let go (it ends at the end of its socket); a busy one
    // is stopped at once, as nothing more it reads would be used.
    // All are told first, so that they end together.
    for (Reader& reader : readers_)
        if (reader.process && reader.jobs.empty())
            reader.process->letGo();
    for (Reader& reader : readers_)
        if (reader.process && reader.jobs.empty())
            reader.process->awaitEnd();
}

std::optional<ReaderAnswer> ReaderPool::take(std::size_t index) {
    nextTake_ = index;
    for (;;) {
        if (!stopSeen_)
            handOut(); // once the search is to stop, no reader is given more
        const auto found = answers_.find(index);
        if (found != answers_.end()) {
            ReaderAnswer answer = std::move(found->second);
            answers_.erase(found);
            nextTake_ = index + 1;
            if (!stopSeen_)
                handOut(); // the readers go on while the search reports this one
            return answer;
        }
        if (stopNow())
            return std::nullopt;
        waitOnce();
    }
}

std::optional<ReaderShortfall> ReaderPool::shortfall() const {
    if (unavailableReason_.empty())
        return std::nullopt;
    const auto unavailable = static_cast<std::size_t>(std::count_if(
        readers_.begin(), readers_.end(), [](const Reader& reader) { return reader.unavailable; }));
    return ReaderShortfall{readers_.size() - unavailable, readers_.size(), unavailableReason_};
}

std::optional<ReaderShortfall> ReaderPool::newShortfall() {
    if (shortfallTaken_)
        return std::nullopt;
    std::optional<ReaderShortfall> arisen = shortfall();
    shortfallTaken_ = arisen.has_value();
    return arisen;
}

// Whether the search, asked to stop, has given the awaited answer its grace.
bool ReaderPool::stopNow() {
    if (!stop_ || !stop_->load())
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (!stopSeen_)
        stopSeen_ = now;
    return now - *stopSeen_ >= StopGrace;
}

std::optional<std::size_t> ReaderPool::nextToHandOut() {
    if (!returned_.empty())
        return *returned_.begin();
    if (nextJob_ < files_.size() && nextJob_ < nextTake_ + lookahead_)
        return nextJob_;
    return std::nullopt;
}

// Every reader gets one database before any gets a second.
void ReaderPool::handOut() {
    for (std::size_t depth = 1; depth <= QueueDepth; ++depth)
        for (Reader& reader : readers_)
            while (!reader.unavailable && reader.jobs.size() < depth) {
                const auto job = nextToHandOut();
                if (!job)
                    return;
                if (*job == nextJob_)
                    ++nextJob_;
                else
                    returned_.erase(*job);
                give(reader, *job);
            }
}

// Sends the reader the job, starting a reader first when there is none. A
// reader that ended while it waited for work is replaced once. A reader that
// cannot be started leaves its job to the others while any runs, and answers
// it with why when none does.
void ReaderPool::give(Reader& reader, std::size_t job) {
    for (int attempt = 0;; ++attempt) {
        const bool starting = !reader.process;
        if (starting) {
            try {
                reader.process =
                    std::make_unique<ReaderProcess>(settings_.program, settings_.memoryLimitBytes);
            } catch (const RuntimeFailure& failure) {
                // The machine gives fewer processes or descriptors than
                // readers were asked for: those running go on alone.
                if (std::any_of(readers_.begin(), readers_.end(),
                                [](const Reader& other) { return other.process != nullptr; })) {
                    reader.unavailable = true;
                    if (unavailableReason_.empty())
                        unavailableReason_ = failure.what();
                    returned_.insert(job);
                    return;
                }
                ReaderAnswer answer;
                answer.job = job;
                answer.outcome = ReaderOutcome::Failed;
                answer.message = failureText(job, failure.what());
                answers_[job] = std::move(answer);
                return;
            }
        }
        if (reader.jobs.empty()) {
            reader.testTwo = false;
            reader.deadline = std::chrono::steady_clock::now() + settings_.timeLimit +
                              (starting ? StartAllowance : std::chrono::milliseconds(0));
        }
        reader.jobs.push_back(job);
        if (reader.process->send(encodeRequest({job, std::string(files_[job]), criteria_, kind_})))
            return;
        const std::string ended = reader.process->end(EndingGraceMilliseconds);
        if (attempt > 0 || reader.jobs.size() > 1) {
            fail(reader, ended);
            return;
        }
        reader.jobs.clear();
        reader.process.reset();
    }
}

void ReaderPool::waitOnce() {
    using Clock = std::chrono::steady_clock;
    std::vector<pollfd> waiting;
    std::vector<Reader*> owners;
    auto timeout = WaitStep;
    const auto now = Clock::now();
    // A search stopped (Ctrl-Z, a debugger) stops its readers with it: the
    // time the search itself did not run counts against no reader.
    const auto away = now - lastWaitEnd_;
    if (lastWaitEnd_ != Clock::time_point{} && away > StoppedGap)
        for (Reader& reader : readers_)
            reader.deadline += away;
    for (Reader& reader : readers_) {
        if (reader.jobs.empty())
            continue;
        waiting.push_back({reader.process->socket(), POLLIN, 0});
        owners.push_back(&reader);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(reader.deadline - now);
        timeout = std::clamp(left, std::chrono::milliseconds(0), timeout);
    }
    if (!waiting.empty() &&
        poll(waiting.data(), waiting.size(), static_cast<int>(timeout.count())) > 0) {
        for (std::size_t i = 0; i < waiting.size(); ++i)
            if (waiting[i].revents != 0)
                readFrom(*owners[i]);
    }
    const auto after = Clock::now();
    const auto polled = after - now;
    if (polled > timeout + StoppedGap)
        for (Reader& reader : readers_)
            reader.deadline += polled - timeout;
    for (Reader& reader : readers_)
        if (!reader.jobs.empty() && after >= reader.deadline)
            fail(reader,
                 "the database reader gave no answer within " + durationText(settings_.timeLimit));
    lastWaitEnd_ = Clock::now();
    if (after - lastWaitCall_ >= WaitStep && whileWaiting_) {
        lastWaitCall_ = after;
        whileWaiting_();
    }
}

void ReaderPool::readFrom(Reader& reader) {
    const bool open = reader.process->receive();
    for (;;) {
        bool malformed = false;
        const auto payload = reader.process->peekFrame(malformed);
        if (malformed) {
            fail(reader, "the database reader sent a malformed answer");
            return;
        }
        if (!payload)
            break;
        auto reply = decodeReply(*payload);
        reader.process->dropFrame();
        if (!reply || reader.jobs.empty() || reply->job != reader.jobs.front()) {
            fail(reader, "the database reader sent a malformed answer");
            return;
        }
        if (reply->type == ReaderFrameType::TestTwo) {
            reader.testTwo = true;
            continue;
        }
        answers_[reader.jobs.front()] = std::move(reply->answer);
        reader.jobs.pop_front();
        // The next job waiting in the socket starts now.
        reader.testTwo = false;
        reader.deadline = std::chrono::steady_clock::now() + settings_.timeLimit;
    }
    if (!open) {
        if (!reader.jobs.empty())
            fail(reader, reader.process->end(EndingGraceMilliseconds));
        else
            reader.process.reset();
    }
}

// Ends the reader (it is replaced when next needed) and answers the job it
// was reading with what happened; the jobs it had not begun go to another.
void ReaderPool::fail(Reader& reader, const std::string& what) {
    reader.process->end(0);
    const std::size_t job = reader.jobs.front();
    ReaderAnswer answer;
    answer.job = job;
    answer.outcome = reader.testTwo ? ReaderOutcome::Failed : ReaderOutcome::CheckFailed;
    answer.message = failureText(job, what);
    answer.diagnostics = reader.process->capturedOutput();
    answers_[job] = std::move(answer);
    for (std::size_t i = 1; i < reader.jobs.size(); ++i)
        returned_.insert(reader.jobs[i]);
    reader.process.reset();
    reader.jobs.clear();
    reader.testTwo = false;
}

std::string ReaderPool::failureText(std::size_t job, const std::string& what) const {
    return escapedName(files_[job]) + " could not be read: " + what;
}

} // namespace varnex
