#include "reader/ReaderLoop.h"

#include "platform/EscapedText.h"
#include "rundb/DatabaseDamage.h"
#include "rundb/DatabaseTableCheck.h"
#include "rundb/LibraryOutput.h"
#include "rundb/MdbFile.h"
#include "rundb/RunDatabase.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace varnex {

namespace {

// At most this much of the library's complaints travels with one answer.
constexpr std::size_t DiagnosticsLimit = std::size_t{64} * 1024;

std::string memoryMessage(const std::string& path, std::uint64_t limit) {
    return escapedName(path) +
           " could not be read: the database reader passed its memory limit of " +
           std::to_string(limit >> 20) + " MB";
}

// The captured output since the last call; the capture starts empty again.
std::string takeDiagnostics() {
    struct stat capture {};
    if (fstat(STDERR_FILENO, &capture) != 0 || capture.st_size <= 0)
        return {}; // nothing said: the usual case, at a few stages of every database
    std::string text(
        std::min<std::size_t>(DiagnosticsLimit, static_cast<std::size_t>(capture.st_size)), '\0');
    const ssize_t got = pread(STDERR_FILENO, text.data(), text.size(), 0);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    if (got > 0 && ftruncate(STDERR_FILENO, 0) == 0)
        lseek(STDERR_FILENO, 0, SEEK_SET);
    return text;
}

bool writeAll(int socket, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(socket, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// A failed query's rows are not sent.
void dropRows(ReaderAnswer& answer) {
    answer.rows.clear();
    answer.standards = {};
}

// Damage found while recognising the file, or by its query: the parts of
// the DatabaseDamage travel, so that the search raises the same one.
void markDamaged(ReaderAnswer& answer, bool inQuery, const DatabaseDamage& damage) {
    answer.outcome = inQuery ? ReaderOutcome::QueryDamaged : ReaderOutcome::RecognitionDamaged;
    answer.message = damage.what();
    answer.damage = {damage.path(), damage.table(), damage.description()};
    dropRows(answer);
}

// The library's output of one stage joins the answer's; when it says data
// was left unread, what the stage read is incomplete: damage, naming the line.
void checkLibraryOutput(ReaderAnswer& answer, const std::string& path) {
    const std::string output = takeDiagnostics();
    answer.diagnostics += output;
    const LibraryOutputVerdict verdict = ClassifyLibraryOutput(output);
    if (verdict.dataNotRead)
        throw DatabaseDamage(path, "",
                             "the database library reports: " + escapedControls(verdict.line));
}

} // namespace

ReaderAnswer readDatabase(const ReaderRequest& request, int socket, std::uint64_t memoryLimitBytes,
                          const ReaderStageHook& atStage) {
    const auto reached = [&](ReaderStage stage) {
        if (atStage)
            atStage(stage, request.path, socket);
    };
    ReaderAnswer answer;
    answer.job = request.job;
    answer.outcome = ReaderOutcome::CheckFailed;
    bool inQuery = false;
    try {
        reached(ReaderStage::Check);
        // One open serves both recognition tests and the query.
        auto file = std::make_unique<MdbFile>(request.path, MdbOpenMode::Shared);
        const bool hasFileTable = databaseHasTable("File", *file);
        checkLibraryOutput(answer, request.path);
        if (!hasFileTable) {
            answer.outcome = ReaderOutcome::Skipped;
            return answer;
        }
        if (!writeAll(socket, encodeTestTwo(request.job)))
            std::_Exit(1); // the search is gone
        answer.outcome = ReaderOutcome::OpenFailed;
        reached(ReaderStage::Query);
        RunDatabase database(std::move(file));
        answer.outcome = ReaderOutcome::Failed;
        const bool runDatabase = database.isRunDatabase();
        checkLibraryOutput(answer, request.path);
        if (!runDatabase) {
            answer.outcome = ReaderOutcome::Skipped;
            return answer;
        }
        inQuery = true;
        if (request.kind == ReaderRequestKind::EveryStandard) {
            answer.standards = database.queryEveryStandard();
        } else {
            answer.rows = database.query(request.criteria);
        }
        reached(ReaderStage::Rows);
        checkLibraryOutput(answer, request.path);
        answer.outcome = ReaderOutcome::Searched;
    } catch (const DatabaseDamage& damage) {
        markDamaged(answer, inQuery, damage);
    } catch (const std::bad_alloc&) {
        dropRows(answer);
        answer.message = memoryMessage(request.path, memoryLimitBytes);
    } catch (const std::exception& failure) {
        dropRows(answer);
        answer.message = failure.what();
    }
    return answer;
}

int runReader(int socket, std::uint64_t memoryLimitBytes, const ReaderStageHook& atStage) {
    ReaderFrameBuffer frames;
    char chunk[64 * 1024];
    for (;;) {
        bool malformed = false;
        while (auto payload = frames.nextFrame(malformed)) {
            const auto request = decodeRequest(*payload);
            if (!request)
                return 2;
            takeDiagnostics(); // anything from before this database is not its own
            ReaderAnswer answer = readDatabase(*request, socket, memoryLimitBytes, atStage);
            answer.diagnostics += takeDiagnostics(); // what a failed stage left
            if (!writeAll(socket, encodeAnswer(answer)))
                return 1;
        }
        if (malformed)
            return 2;
        const ssize_t got = read(socket, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return 0; // the search has closed its end
        frames.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace varnex
