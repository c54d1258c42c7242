#pragma once
// The index: what reading each run database gave, kept in an SQLite file so
// that a later search or survey reads only the databases that are new or
// changed since. Per file (by its path as the walk gives it): its identity,
// the version of the reading rules, the reader's clean answer to "every
// standard" (a run database with its rows as stored, before any correction,
// or not a run database), and a checksum over all of it.
//
// Several searches may use one index at once: the file is in WAL mode, and a
// writer waits for another's lock. New entries are written in batches, each
// one transaction, so a search that is killed loses at most its last batch.

#include "index/EntryReader.h"
#include "index/FileIdentity.h"
#include "index/IndexWriter.h"
#include "index/Sqlite.h"
#include "platform/PathList.h"
#include "reader/ReaderProtocol.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace varnex::index {

// The version of the rules by which a reader turns a database into its
// answer (recognition, the query, the answer's encoding). Raise it whenever
// they change: entries of another version are read again.
inline constexpr std::int64_t IndexReadingRules = 1;

// How many entries one transaction writes.
inline constexpr std::size_t IndexBatchSize = 256;

// The title of the messages about the index.
inline constexpr const char* IndexMessageTitle = "RunIndex";

// What the front end is told about the index: one line each.
using IndexNotice = std::function<void(const std::string&)>;

// An entry whose checksum does not hold, or an SQLite file that contradicts itself.
class IndexDamaged : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct IndexInfo {
    std::string file;
    std::int64_t databases = 0;    // files with an entry
    std::int64_t runDatabases = 0; // of them, run databases
    std::int64_t rows = 0;         // standard rows held
    std::int64_t bytes = 0;        // the index file with its write-ahead log
};

// Whether the reader's answer may be kept: a run database read whole, or a
// file that is none, without a word from the database library. Anything
// else is read again each time, so that its message is the reader's own.
bool answerKept(const ReaderAnswer& answer);

class RunIndex {
  public:
    // Opens the index at file, creating it (and its directory) when missing.
    // A damaged or foreign file is set aside beside it with one notice, and
    // a new one made. Nothing, after one notice, when no index can be used.
    static std::unique_ptr<RunIndex> open(const std::string& file, const IndexNotice& notice);
    ~RunIndex(); // writes what is left to write
    RunIndex(const RunIndex&) = delete;
    RunIndex& operator=(const RunIndex&) = delete;

    const std::string& file() const { return file_; }

    // The kept answer of the file at path, when the entry has this identity
    // and these reading rules. Throws IndexDamaged when its checksum fails.
    // What this index stored is seen once written (finishWriting).
    std::optional<ReaderAnswer> lookup(const std::string& path, const FileIdentity& identity);
    // Whether lookup would give an answer, checked the same way.
    bool holds(const std::string& path, const FileIdentity& identity);
    // Another reader of the same file, for another thread.
    std::unique_ptr<EntryReader> entryReader() const;

    // Keeps the answer (answerKept) of the file; written with its batch.
    void store(const std::string& path, const FileIdentity& identity, const ReaderAnswer& answer);
    // Hands the entries kept so far to the writer, as one transaction. A
    // failure to write ends the writing for this index's life, with one notice.
    void flush();
    // Flushes and waits until everything is written.
    void finishWriting();

    // Drops the entries of the files below directory (only those directly in
    // it unless recurse) that the walk did not give, leaving those below a
    // directory the walk could not read.
    void dropGone(const std::string& directory, bool recurse, const PathList& walked,
                  const std::vector<std::string>& unreadable);

    // Sets the index file aside (notice: why) and starts a new one in its place.
    // False when no new one could be made.
    bool rebuild(const std::string& why);

    IndexInfo info();
    // SQLite's check of the whole file: "ok", or what is wrong.
    std::string check();

  private:
    RunIndex(std::string file, IndexNotice notice);
    void connect();
    // Runs statements in one write transaction; false (after one notice,
    // and the index kept from writing) when it fails.
    bool write(const std::function<void()>& statements);
    void failedToWrite(const std::string& why);

    std::string file_;
    IndexNotice notice_;
    std::unique_ptr<SqliteConnection> db_;
    std::unique_ptr<EntryReader> entries_; // the lookups of this index
    std::vector<IndexEntry> pending_;
    std::unique_ptr<IndexWriter> writer_; // started with the first batch
    bool writable_ = true;
};

} // namespace varnex::index
