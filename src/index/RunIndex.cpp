#include "index/RunIndex.h"

#include "index/EntryChecksum.h"
#include "index/EntryReader.h"
#include "index/IndexWriter.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>

namespace varnex::index {

namespace {

// "VXIX": the file is an index of this program, not some other SQLite file.
constexpr std::int64_t kApplicationId = 0x56584958;
// The layout of the tables; another one is set aside and built anew.
constexpr std::int64_t kSchemaVersion = 1;
// How long a search waits for another's write to end.
constexpr int kBusyTimeoutMs = 30'000;

constexpr const char* kSchema = R"(
CREATE TABLE entry(
    path TEXT NOT NULL PRIMARY KEY,
    device INTEGER NOT NULL,
    inode INTEGER NOT NULL,
    size INTEGER NOT NULL,
    modified_ns INTEGER NOT NULL,
    changed_ns INTEGER NOT NULL,
    rules INTEGER NOT NULL,
    run_database INTEGER NOT NULL,
    row_count INTEGER NOT NULL,
    checksum INTEGER NOT NULL,
    answer BLOB NOT NULL);
PRAGMA application_id = 1448626520;
PRAGMA user_version = 1;
)";
static_assert(kApplicationId == 1448626520 && kSchemaVersion == 1, "kSchema names both");

// Why an opened file cannot serve as the index, or nothing when it can.
std::optional<std::string> prepareSchema(SqliteConnection& db) {
    // Pages that hold a whole entry: an entry read where it lies, not
    // gathered from overflow pages into a copy. Only a new file takes it.
    db.execute("PRAGMA page_size=32768");
    db.text("PRAGMA journal_mode=WAL");
    // A power cut may lose the last batches, never the index: safe in WAL mode.
    db.execute("PRAGMA synchronous=NORMAL");
    std::optional<std::string> refusal;
    inWriteTransaction(db, [&] {
        const std::int64_t application = db.integer("PRAGMA application_id");
        if (application == 0 && db.integer("SELECT count(*) FROM sqlite_master") == 0)
            db.execute(kSchema);
        else if (application != kApplicationId)
            refusal = "is not an index of this program";
        else if (db.integer("PRAGMA user_version") != kSchemaVersion)
            refusal = "was written by another version of this program";
    });
    // No whole-file check here: it would read the whole index for every
    // search. SQLite checks each page it reads, and each entry its checksum.
    return refusal;
}

std::int64_t fileSize(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

} // namespace

bool answerKept(const ReaderAnswer& answer) {
    return answer.diagnostics.empty() &&
           (answer.outcome == ReaderOutcome::Searched || answer.outcome == ReaderOutcome::Skipped);
}

RunIndex::RunIndex(std::string file, IndexNotice notice)
    : file_(std::move(file)), notice_(std::move(notice)) {}

RunIndex::~RunIndex() {
    try {
        finishWriting();
    } catch (...) { // nothing more is kept: the next search reads those files again
    }
}

std::unique_ptr<RunIndex> RunIndex::open(const std::string& file, const IndexNotice& notice) {
    if (file.empty()) {
        notice("No cache directory is known ($XDG_CACHE_HOME and $HOME are not set): the "
               "databases are read without the index");
        return nullptr;
    }
    std::error_code ec;
    const std::filesystem::path directory = std::filesystem::path(file).parent_path();
    if (!directory.empty() && !std::filesystem::create_directories(directory, ec) && ec) {
        notice("The index " + file + " cannot be used (" + directory.string() + ": " +
               ec.message() + "): the databases are read without it");
        return nullptr;
    }
    std::unique_ptr<RunIndex> index(new RunIndex(file, notice));
    std::string why;
    try {
        index->connect();
        return index;
    } catch (const IndexDamaged& damaged) {
        if (index->rebuild(damaged.what()))
            return index;
        return nullptr;
    } catch (const SqliteError& error) {
        why = error.what();
    }
    notice("The index " + file + " cannot be used (" + why +
           "): the databases are read without it");
    return nullptr;
}

void RunIndex::connect() {
    entries_.reset();
    db_.reset();
    auto db = std::make_unique<SqliteConnection>(file_, kBusyTimeoutMs);
    std::optional<std::string> refusal;
    try {
        refusal = prepareSchema(*db);
    } catch (const SqliteError& error) {
        if (!error.damaged())
            throw;
        refusal = "is damaged (" + std::string(error.what()) + ")";
    }
    if (refusal)
        throw IndexDamaged(*refusal);
    db_ = std::move(db);
    entries_ = std::make_unique<EntryReader>(file_, kBusyTimeoutMs);
}

bool RunIndex::rebuild(const std::string& why) {
    writer_.reset(); // what it writes goes with the file set aside
    entries_.reset();
    db_.reset();
    const std::string aside = file_ + ".damaged";
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    // The set-aside file's journal is no journal of the new one.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        std::filesystem::remove(file_ + suffix, ec);
    std::string failure;
    try {
        connect();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure.empty()) {
        notice_("The index " + file_ + " " + why + ": it was set aside as " + aside +
                " and is built anew");
        return true;
    }
    notice_("The index " + file_ + " " + why + " and no new one can be made (" + failure +
            "): the databases are read without it");
    return false;
}

std::optional<ReaderAnswer> RunIndex::lookup(const std::string& path,
                                             const FileIdentity& identity) {
    return entries_->lookup(path, identity);
}

bool RunIndex::holds(const std::string& path, const FileIdentity& identity) {
    return entries_->holds(path, identity);
}

std::unique_ptr<EntryReader> RunIndex::entryReader() const {
    return std::make_unique<EntryReader>(file_, kBusyTimeoutMs);
}

void RunIndex::store(const std::string& path, const FileIdentity& identity,
                     const ReaderAnswer& answer) {
    if (!writable_ || !answerKept(answer))
        return;
    // The answer as it travels from the reader, without its length prefix
    // and without what belongs to one run only; encoded in place when it
    // holds nothing else, as the readers behind the index give it.
    const bool bare = answer.job == 0 && answer.message.empty() && answer.rows.empty();
    std::string frame;
    if (bare) {
        frame = encodeAnswer(answer);
    } else {
        ReaderAnswer kept;
        kept.outcome = answer.outcome;
        kept.standards = answer.standards;
        frame = encodeAnswer(kept);
    }
    frame.erase(0, 4);
    pending_.push_back({path, identity, answer.outcome == ReaderOutcome::Searched ? 1 : 0,
                        static_cast<std::int64_t>(answer.standards.rows.size()), std::move(frame)});
    if (pending_.size() >= IndexBatchSize)
        flush();
}

bool RunIndex::write(const std::function<void()>& statements) {
    if (!writable_ || !db_)
        return false;
    try {
        entries_->letGo();
        inWriteTransaction(*db_, statements);
        return true;
    } catch (const SqliteError& error) {
        failedToWrite(error.what());
        return false;
    }
}

void RunIndex::flush() {
    if (!pending_.empty() && writable_) {
        try {
            if (!writer_)
                writer_ = std::make_unique<IndexWriter>(file_, kBusyTimeoutMs);
            // The reading connection lets go of its snapshot, so that what is
            // written can be moved into the file as it goes.
            entries_->letGo();
            writer_->write(std::move(pending_));
        } catch (const SqliteError& error) {
            failedToWrite(error.what());
        }
    }
    pending_.clear();
    if (writer_)
        if (std::optional<std::string> failure = writer_->newFailure())
            failedToWrite(*failure);
}

void RunIndex::finishWriting() {
    flush();
    if (!writer_)
        return;
    if (std::optional<std::string> failure = writer_->finish(); failure && writable_)
        failedToWrite(*failure);
    writer_.reset();
}

void RunIndex::failedToWrite(const std::string& why) {
    if (!writable_)
        return;
    writable_ = false;
    pending_.clear();
    notice_("The index " + file_ + " cannot be written (" + why +
            "): what this search reads is not kept");
}

void RunIndex::dropGone(const std::string& directory, bool recurse, const PathList& walked,
                        const std::vector<std::string>& unreadable) {
    if (!writable_ || !db_)
        return;
    // Every path below the directory starts with it and its '/'; '0' follows '/'.
    const std::string prefix =
        directory.empty() || directory.back() != '/' ? directory + '/' : directory;
    const std::string end = prefix.substr(0, prefix.size() - 1) + '0';
    const std::unordered_set<std::string_view> found(walked.begin(), walked.end());
    const auto unwalked = [&](const std::string& path) {
        if (!recurse && path.find('/', prefix.size()) != std::string::npos)
            return true; // in a sub-directory, which this walk did not enter
        return std::any_of(unreadable.begin(), unreadable.end(), [&](const std::string& dir) {
            return path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 &&
                   path[dir.size()] == '/';
        });
    };
    std::vector<std::string> gone;
    try {
        SqliteStatement paths(*db_, "SELECT path FROM entry WHERE path >= ?1 AND path < ?2");
        paths.bind(1, prefix);
        paths.bind(2, end);
        while (paths.step()) {
            std::string path = paths.text(0);
            if (!found.contains(path) && !unwalked(path))
                gone.push_back(std::move(path));
        }
    } catch (const SqliteError&) {
        return; // kept for now: dropped by a later walk
    }
    if (gone.empty())
        return;
    write([&] {
        SqliteStatement drop(*db_, "DELETE FROM entry WHERE path = ?1");
        for (const std::string& path : gone) {
            drop.reset();
            drop.bind(1, path);
            drop.step();
        }
    });
}

IndexInfo RunIndex::info() {
    finishWriting();
    IndexInfo info;
    info.file = file_;
    if (db_) {
        SqliteStatement totals(*db_,
                               "SELECT count(*), total(run_database), total(row_count) FROM entry");
        if (totals.step()) {
            info.databases = totals.integer(0);
            info.runDatabases = totals.integer(1);
            info.rows = totals.integer(2);
        }
    }
    info.bytes = fileSize(file_) + fileSize(file_ + "-wal");
    return info;
}

std::string RunIndex::check() {
    finishWriting();
    if (!db_)
        return "not open";
    try {
        return db_->text("PRAGMA quick_check");
    } catch (const SqliteError& error) {
        return error.what();
    }
}

} // namespace varnex::index
