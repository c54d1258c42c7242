/*
 * Turns SQLite's C calls into owning objects and throws SqliteError when opening, preparing,
 * binding or stepping fails. A connection sets up the library once, opens its file and sets the
 * busy wait; a statement compiled on it is bound, stepped row by row and read by column, then
 * reset for the next round. Each statement keeps a plain pointer to its connection, so it must be
 * destroyed before it.
 */
#include "index/Sqlite.h"

#include <sqlite3.h>

#include <mutex>
#include <utility>

namespace varnex::index {

bool SqliteError::damaged() const {
    // Extended codes carry the primary one in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = code_ & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

namespace {

// SQLite counts its memory under one lock for the whole process, which the
// threads that read the index would otherwise queue for at every lookup.
void configureOnce() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

} // namespace

SqliteConnection::SqliteConnection(const std::string& path, int busyTimeoutMs) {
    // Must come before the open: SQLite takes sqlite3_config only until it is initialized, which
    // the first open does.
    configureOnce();
    // With NOMUTEX SQLite does not lock the connection, so it and its statements belong to one
    // thread at a time.
    const int result =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        // A failed open usually still leaves a handle holding the message. The text is copied
        // before the close frees it, and the close is done here because a throwing constructor
        // runs no destructor.
        const std::string why = db_ ? sqlite3_errmsg(db_) : std::string(sqlite3_errstr(result));
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(result, path + ": " + why);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
}

void inWriteTransaction(SqliteConnection& db, const std::function<void()>& statements) {
    // Outside the try: when the lock is not obtained there is no transaction to roll back.
    db.execute("BEGIN IMMEDIATE");
    try {
        statements();
        db.execute("COMMIT");
    } catch (...) {
        // SQLite may already have rolled back by itself, on a full disk for instance; the failing
        // ROLLBACK is swallowed so that the first error reaches the caller.
        try {
            db.execute("ROLLBACK");
        } catch (const SqliteError&) {
        }
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_); // every statement is finalized by its owner first
}

void SqliteConnection::fail(int code) const {
    throw SqliteError(code, sqlite3_errmsg(db_));
}

void SqliteConnection::execute(const char* sql) {
    char* error = nullptr;
    const int result = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        std::string why = error ? error : sqlite3_errstr(result);
        sqlite3_free(error);
        throw SqliteError(result, why);
    }
}

SqliteStatement SqliteConnection::prepare(const char* sql) {
    return SqliteStatement(*this, sql);
}

std::int64_t SqliteConnection::integer(const char* sql) {
    SqliteStatement statement(*this, sql);
    // No row gives 0, the same as a stored 0 or NULL.
    return statement.step() ? statement.integer(0) : 0;
}

std::string SqliteConnection::text(const char* sql) {
    SqliteStatement statement(*this, sql);
    return statement.step() ? statement.text(0) : std::string();
}

SqliteStatement::SqliteStatement(SqliteConnection& connection, const char* sql)
    : connection_(&connection) {
    // On failure SQLite leaves the handle null, so the throw leaks nothing.
    const int result = sqlite3_prepare_v2(connection.handle(), sql, -1, &statement_, nullptr);
    if (result != SQLITE_OK)
        connection.fail(result);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : connection_(other.connection_), statement_(std::exchange(other.statement_, nullptr)) {}

void SqliteStatement::bind(int parameter, std::int64_t value) {
    if (const int result = sqlite3_bind_int64(statement_, parameter, value); result != SQLITE_OK)
        connection_->fail(result);
}

void SqliteStatement::bind(int parameter, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end before step.
    if (const int result = sqlite3_bind_text64(statement_, parameter, text.data(), text.size(),
                                               SQLITE_TRANSIENT, SQLITE_UTF8);
        result != SQLITE_OK)
        connection_->fail(result);
}

void SqliteStatement::bindBlob(int parameter, std::string_view bytes) {
    // A zero-length blob still binds as a blob, not as NULL.
    if (const int result =
            sqlite3_bind_blob64(statement_, parameter, bytes.empty() ? "" : bytes.data(),
                                bytes.size(), SQLITE_TRANSIENT);
        result != SQLITE_OK)
        connection_->fail(result);
}

bool SqliteStatement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // Everything else throws, a lock still held after the busy wait included.
    connection_->fail(result);
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    // sqlite3_reset keeps the bindings; without this a parameter left unbound would reuse the last
    // round's value.
    sqlite3_clear_bindings(statement_);
}

std::int64_t SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::text(int column) const {
    // The text is fetched before its length, since fetching may convert the value and change the
    // byte count.
    const auto* bytes = sqlite3_column_text(statement_, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                               static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                 : std::string();
}

std::string SqliteStatement::blob(int column) const {
    return std::string(blobView(column));
}

std::string_view SqliteStatement::blobView(int column) const {
    // SQLite returns null for an empty blob too, so empty and NULL both give an empty view.
    const void* bytes = sqlite3_column_blob(statement_, column);
    return bytes ? std::string_view(
                       static_cast<const char*>(bytes),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                 : std::string_view();
}

} // namespace varnex::index
