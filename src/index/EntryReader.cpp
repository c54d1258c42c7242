/*
 * Looks up a file's kept answer by its path and gives it out only when the row's checksum holds
 * and both its identity and its reading rules are the current ones. Every lookup goes through
 * fittingAnswer(), which passes the answer's bytes to a callback while the statement still stands
 * on the row. The first lookup opens a read transaction that later ones share until letGo() ends
 * it.
 */
#include "index/EntryReader.h"

#include "index/EntryChecksum.h"
#include "index/RunIndex.h"
#include "index/Sqlite.h"

#include <utility>

namespace varnex::index {

EntryReader::EntryReader(const std::string& file, int busyTimeoutMs)
    : db_(std::make_unique<SqliteConnection>(file, busyTimeoutMs)) {
    // Entries are read where they lie, without a copy through read().
    db_->text("PRAGMA mmap_size=1073741824");
    // fittingAnswer() reads these columns by position, 0 to 9, so a change of order here must be
    // made there too.
    select_ = std::make_unique<SqliteStatement>(
        *db_, "SELECT device, inode, size, modified_ns, changed_ns, rules, run_database, "
              "row_count, checksum, answer FROM entry WHERE path = ?1");
}

EntryReader::~EntryReader() {
    try {
        letGo();
    } catch (const SqliteError&) { // closing the connection ends it all the same
    }
}

void EntryReader::letGo() {
    if (reading_) {
        // Cleared before the COMMIT, so that the destructor does not try again after one that
        // threw.
        reading_ = false;
        select_->reset();
        db_->execute("COMMIT");
    }
}

bool EntryReader::fittingAnswer(const std::string& path, const FileIdentity& identity,
                                const std::function<void(std::string_view)>& use) {
    SqliteStatement& select = *select_;
    try {
        if (!reading_) {
            db_->execute("BEGIN");
            reading_ = true;
        }
        select.reset();
        select.bind(1, path);
        if (!select.step()) {
            select.reset();
            return false;
        }
        const FileIdentity stored{select.integer(0), select.integer(1), select.integer(2),
                                  select.integer(3), select.integer(4)};
        const std::int64_t rules = select.integer(5);
        // The view points into the statement's current row, so use must be done with it before the
        // reset below.
        const std::string_view answer = select.blobView(9); // used where it lies
        const bool holds = entryChecksum({path, stored, rules, select.integer(6), select.integer(7),
                                          answer}) == select.integer(8);
        const bool fits = holds && stored == identity && rules == IndexReadingRules;
        if (fits && use)
            use(answer);
        select.reset();
        // An intact entry of an older file version is a plain miss; a broken checksum throws even
        // when the identity differs as well.
        if (!holds)
            throw IndexDamaged("is damaged (the entry of " + path +
                               " does not match its checksum)");
        return fits;
    } catch (const SqliteError& error) {
        select.reset();
        if (error.damaged())
            throw IndexDamaged("is damaged (" + std::string(error.what()) + ")");
        throw;
    }
}

bool EntryReader::holds(const std::string& path, const FileIdentity& identity) {
    return fittingAnswer(path, identity, nullptr);
}

std::optional<ReaderAnswer> EntryReader::lookup(const std::string& path,
                                                const FileIdentity& identity) {
    ReaderReply reply;
    if (!lookupInto(path, identity, reply))
        return std::nullopt;
    return std::move(reply.answer);
}

bool EntryReader::lookupInto(const std::string& path, const FileIdentity& identity,
                             ReaderReply& reply) {
    bool decoded = false;
    if (!fittingAnswer(path, identity,
                       [&](std::string_view bytes) { decoded = decodeReplyInto(bytes, reply); }))
        return false;
    // The checksum held, so bytes that still do not decode to a kept answer count as damage, not
    // as a miss.
    if (!decoded || reply.type != ReaderFrameType::Answer || !answerKept(reply.answer))
        throw IndexDamaged("is damaged (the entry of " + path + " is no reader's answer)");
    return true;
}

} // namespace varnex::index
