#include "index/RunIndex.h"

#include "index/EntryChecksum.h"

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
    db.text("PRAGMA journal_mode=WAL");
    // A power cut may lose the last batches, never the index: safe in WAL mode.
    db.execute("PRAGMA synchronous=NORMAL");
    // Entries are read where they lie, without a copy through read().
    db.text("PRAGMA mmap_size=1073741824");
    db.execute("BEGIN IMMEDIATE");
    std::optional<std::string> refusal;
    try {
        const std::int64_t application = db.integer("PRAGMA application_id");
        if (application == 0 && db.integer("SELECT count(*) FROM sqlite_master") == 0)
            db.execute(kSchema);
        else if (application != kApplicationId)
            refusal = "is not an index of this program";
        else if (db.integer("PRAGMA user_version") != kSchemaVersion)
            refusal = "was written by another version of this program";
        db.execute("COMMIT");
    } catch (...) {
        try {
            db.execute("ROLLBACK");
        } catch (const SqliteError&) {
        }
        throw;
    }
    if (!refusal) {
        const std::string check = db.text("PRAGMA quick_check");
        if (check != "ok")
            refusal = "is damaged (" + check + ")";
    }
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
        flush();
        if (db_)
            endReading();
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
    select_.reset();
    db_.reset();
    reading_ = false;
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
    select_ = std::make_unique<SqliteStatement>(
        *db_, "SELECT device, inode, size, modified_ns, changed_ns, rules, run_database, "
              "row_count, checksum, answer FROM entry WHERE path = ?1");
}

bool RunIndex::rebuild(const std::string& why) {
    select_.reset();
    db_.reset();
    reading_ = false;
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

std::optional<std::string> RunIndex::fittingAnswer(const std::string& path,
                                                   const FileIdentity& identity, bool wanted) {
    SqliteStatement& select = *select_;
    try {
        beginReading();
        select.reset();
        select.bind(1, path);
        if (!select.step()) {
            select.reset();
            return std::nullopt;
        }
        const FileIdentity stored{select.integer(0), select.integer(1), select.integer(2),
                                  select.integer(3), select.integer(4)};
        const std::int64_t rules = select.integer(5);
        const std::string_view answer = select.blobView(9); // checked where it lies
        const bool holds = entryChecksum({path, stored, rules, select.integer(6), select.integer(7),
                                          answer}) == select.integer(8);
        std::optional<std::string> fitting;
        if (holds && stored == identity && rules == IndexReadingRules)
            fitting = wanted ? std::string(answer) : std::string();
        select.reset();
        if (!holds)
            throw IndexDamaged("is damaged (the entry of " + path +
                               " does not match its checksum)");
        return fitting;
    } catch (const SqliteError& error) {
        select.reset();
        if (error.damaged())
            throw IndexDamaged("is damaged (" + std::string(error.what()) + ")");
        throw;
    }
}

bool RunIndex::holds(const std::string& path, const FileIdentity& identity) {
    return fittingAnswer(path, identity, false).has_value();
}

std::optional<ReaderAnswer> RunIndex::lookup(const std::string& path,
                                             const FileIdentity& identity) {
    const std::optional<std::string> bytes = fittingAnswer(path, identity, true);
    if (!bytes)
        return std::nullopt;
    std::optional<ReaderReply> reply = decodeReply(*bytes);
    if (!reply || reply->type != ReaderFrameType::Answer || !answerKept(reply->answer))
        throw IndexDamaged("is damaged (the entry of " + path + " is no reader's answer)");
    return std::move(reply->answer);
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

void RunIndex::beginReading() {
    if (!reading_) {
        db_->execute("BEGIN");
        reading_ = true;
    }
}

void RunIndex::endReading() {
    if (reading_) {
        reading_ = false;
        db_->execute("COMMIT");
    }
}

bool RunIndex::write(const std::function<void()>& statements) {
    if (!writable_ || !db_)
        return false;
    try {
        endReading();
        db_->execute("BEGIN IMMEDIATE");
        try {
            statements();
            db_->execute("COMMIT");
        } catch (...) {
            try {
                db_->execute("ROLLBACK");
            } catch (const SqliteError&) {
            }
            throw;
        }
        return true;
    } catch (const SqliteError& error) {
        writable_ = false;
        pending_.clear();
        notice_("The index " + file_ + " cannot be written (" + error.what() +
                "): what this search reads is not kept");
        return false;
    }
}

void RunIndex::flush() {
    if (pending_.empty())
        return;
    write([this] {
        SqliteStatement insert(
            *db_,
            "INSERT OR REPLACE INTO entry(path, device, inode, size, modified_ns, changed_ns, "
            "rules, run_database, row_count, checksum, answer) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
        for (const Pending& p : pending_) {
            const FileIdentity& id = p.identity;
            insert.reset();
            insert.bind(1, p.path);
            insert.bind(2, id.device);
            insert.bind(3, id.inode);
            insert.bind(4, id.size);
            insert.bind(5, id.modifiedNs);
            insert.bind(6, id.changedNs);
            insert.bind(7, IndexReadingRules);
            insert.bind(8, p.runDatabase);
            insert.bind(9, p.rows);
            insert.bind(10, entryChecksum(
                                {p.path, id, IndexReadingRules, p.runDatabase, p.rows, p.answer}));
            insert.bindBlob(11, p.answer);
            insert.step();
        }
    });
    pending_.clear();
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
        beginReading();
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
    flush();
    IndexInfo info;
    info.file = file_;
    if (db_) {
        endReading();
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

} // namespace varnex::index
