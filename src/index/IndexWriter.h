#pragma once
// Writes the index's new entries on a thread of its own, through a
// connection of its own, so that a search that reads many databases goes on
// handing them to the readers while a batch is written. Each batch is one
// transaction: a search that is killed loses at most the batches not yet
// written.

#include "index/FileIdentity.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace varnex::index {

class SqliteConnection;

// One file's entry as it is written.
struct IndexEntry {
    std::string path;
    FileIdentity identity;
    std::int64_t runDatabase = 0;
    std::int64_t rows = 0;
    std::string answer; // the reader's answer as encoded
};

class IndexWriter {
  public:
    // Connects to the index file; throws SqliteError when it cannot.
    IndexWriter(const std::string& file, int busyTimeoutMs);
    ~IndexWriter(); // writes what was handed over, then ends the thread
    IndexWriter(const IndexWriter&) = delete;
    IndexWriter& operator=(const IndexWriter&) = delete;

    // Hands a batch over; nothing more is written once a write failed.
    void write(std::vector<IndexEntry> batch);
    // Waits until every batch handed over is written (or dropped after a
    // failure); SQLite's word for the first failure, if one happened.
    std::optional<std::string> finish();
    // The first failure, as soon as it is known; told once.
    std::optional<std::string> newFailure();

  private:
    void run();
    void writeBatch(const std::vector<IndexEntry>& batch);

    std::unique_ptr<SqliteConnection> db_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<IndexEntry>> queue_;
    bool busy_ = false;    // a batch is being written
    bool closing_ = false; // no more batches come
    std::optional<std::string> failure_;
    bool failureTold_ = false;
    std::thread thread_; // last: starts once the rest is ready
};

} // namespace varnex::index
