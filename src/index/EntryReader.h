#pragma once
// Reads the index's entries through a connection of its own, all in one
// read transaction until it lets go (a lock per lookup would cost more than
// the lookup). A search's plan looks its files up on several threads, each
// with a reader of its own.

#include "index/FileIdentity.h"
#include "reader/ReaderProtocol.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varnex::index {

class SqliteConnection;
class SqliteStatement;

class EntryReader {
  public:
    // Throws SqliteError when the index file cannot be read.
    EntryReader(const std::string& file, int busyTimeoutMs);
    ~EntryReader();
    EntryReader(const EntryReader&) = delete;
    EntryReader& operator=(const EntryReader&) = delete;

    // The kept answer of the file at path, when the entry has this identity
    // and these reading rules. Throws IndexDamaged when its checksum fails.
    std::optional<ReaderAnswer> lookup(const std::string& path, const FileIdentity& identity);
    // lookup into reply, whose storage is reused from one entry to the next.
    bool lookupInto(const std::string& path, const FileIdentity& identity, ReaderReply& reply);
    // Whether lookup would give an answer, checked the same way.
    bool holds(const std::string& path, const FileIdentity& identity);

    // Ends the read transaction, so that what others wrote since can be
    // moved into the file; the next lookup starts a new one.
    void letGo();

  private:
    // Whether the entry fits; use sees its answer's bytes where they lie
    // when it does. Throws IndexDamaged when its checksum fails.
    bool fittingAnswer(const std::string& path, const FileIdentity& identity,
                       const std::function<void(std::string_view)>& use);

    std::unique_ptr<SqliteConnection> db_;
    std::unique_ptr<SqliteStatement> select_; // goes before db_
    bool reading_ = false;                    // a read transaction is open
};

} // namespace varnex::index
