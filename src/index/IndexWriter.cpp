/*
 * Queues batches from callers and writes them on one background thread, a transaction each. mutex_
 * guards the queue, the flags and the failure, while the connection is left to the thread once it
 * runs. One condition variable serves both sides: it wakes the thread for a batch or for closing,
 * and finish() when nothing is queued or being written. The first failed write is kept, empties
 * the queue and makes write() drop what comes later.
 */
#include "index/IndexWriter.h"

#include "index/EntryChecksum.h"
#include "index/RunIndex.h"
#include "index/Sqlite.h"

#include <utility>

namespace varnex::index {

IndexWriter::IndexWriter(const std::string& file, int busyTimeoutMs)
    : db_(std::make_unique<SqliteConnection>(file, busyTimeoutMs)) {
    // As the reading connection: a power cut may lose the last batches, never the index.
    db_->execute("PRAGMA synchronous=NORMAL");
    thread_ = std::thread([this] { run(); });
}

IndexWriter::~IndexWriter() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void IndexWriter::write(std::vector<IndexEntry> batch) {
    {
        const std::lock_guard lock(mutex_);
        if (failure_)
            return;
        queue_.push_back(std::move(batch));
    }
    changed_.notify_all();
}

std::optional<std::string> IndexWriter::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
    // The return value counts as the telling, so newFailure() stays silent from here on.
    failureTold_ = true;
    return failure_;
}

std::optional<std::string> IndexWriter::newFailure() {
    const std::lock_guard lock(mutex_);
    if (!failure_ || failureTold_)
        return std::nullopt;
    failureTold_ = true;
    return failure_;
}

void IndexWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || !queue_.empty(); });
        // The queue is tested rather than closing_, so batches still waiting at destruction are
        // written first.
        if (queue_.empty())
            return; // closing, and everything written
        std::vector<IndexEntry> batch = std::move(queue_.front());
        queue_.pop_front();
        // Set under the lock that took the batch out; otherwise finish() could find the queue
        // empty and return during the write.
        busy_ = true;
        // Released while SQLite works, so that write() can queue more meanwhile.
        lock.unlock();
        std::optional<std::string> failed;
        try {
            writeBatch(batch);
        } catch (const SqliteError& error) {
            failed = error.what();
        }
        lock.lock();
        busy_ = false;
        if (failed && !failure_) {
            failure_ = std::move(failed);
            queue_.clear(); // a failed write ends the writing
        }
        changed_.notify_all();
    }
}

void IndexWriter::writeBatch(const std::vector<IndexEntry>& batch) {
    inWriteTransaction(*db_, [&] {
        SqliteStatement insert(
            *db_,
            "INSERT OR REPLACE INTO entry(path, device, inode, size, modified_ns, changed_ns, "
            "rules, run_database, row_count, checksum, answer) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
        for (const IndexEntry& e : batch) {
            const FileIdentity& id = e.identity;
            insert.reset();
            insert.bind(1, e.path);
            insert.bind(2, id.device);
            insert.bind(3, id.inode);
            insert.bind(4, id.size);
            insert.bind(5, id.modifiedNs);
            insert.bind(6, id.changedNs);
            insert.bind(7, IndexReadingRules);
            insert.bind(8, e.runDatabase);
            insert.bind(9, e.rows);
            // Must cover the same fields as the check in EntryReader, or each entry written would
            // read as damaged.
            insert.bind(10, entryChecksum(
                                {e.path, id, IndexReadingRules, e.runDatabase, e.rows, e.answer}));
            insert.bindBlob(11, e.answer);
            insert.step();
        }
    });
}

} // namespace varnex::index
