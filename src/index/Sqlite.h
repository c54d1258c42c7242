#pragma once
// A thin owner of SQLite's handles: a connection and its prepared
// statements, each closed with its owner. Every failure is a SqliteError
// that keeps SQLite's result code, so that its callers can tell a damaged
// file (SQLITE_CORRUPT, SQLITE_NOTADB) from one they cannot write.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace varnex::index {

class SqliteError : public std::runtime_error {
  public:
    SqliteError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    int code() const { return code_; }
    // The file is no database of SQLite's, or its pages contradict each other.
    bool damaged() const;

  private:
    int code_;
};

class SqliteStatement;

class SqliteConnection {
  public:
    // Opens (creating when missing) the file for reading and writing; waits
    // up to busyTimeoutMs for another connection's lock.
    SqliteConnection(const std::string& path, int busyTimeoutMs);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs statements that return nothing wanted.
    void execute(const char* sql);
    SqliteStatement prepare(const char* sql);
    // The first column of the first row of sql, as an integer or a text.
    std::int64_t integer(const char* sql);
    std::string text(const char* sql);

    // Throws SqliteError with SQLite's word for what went wrong last.
    [[noreturn]] void fail(int code) const;
    sqlite3* handle() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

// Runs statements in one write transaction (BEGIN IMMEDIATE: the write lock
// is taken first, waited for as the busy timeout allows), rolled back when
// they throw; throws SqliteError when the transaction cannot be made.
void inWriteTransaction(SqliteConnection& db, const std::function<void()>& statements);

class SqliteStatement {
  public:
    SqliteStatement(SqliteConnection& connection, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1; the bound bytes are copied.
    void bind(int parameter, std::int64_t value);
    void bind(int parameter, std::string_view text);
    void bindBlob(int parameter, std::string_view bytes);
    // True while a row is there; false once done.
    bool step();
    // Ready for new parameters.
    void reset();

    // Columns count from 0.
    std::int64_t integer(int column) const;
    std::string text(int column) const;
    std::string blob(int column) const;
    // The bytes in SQLite's own storage, valid until the next step or reset.
    std::string_view blobView(int column) const;

  private:
    SqliteConnection* connection_;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace varnex::index
