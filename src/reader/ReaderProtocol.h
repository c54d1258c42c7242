#pragma once
// What the search and its reader processes say to each other over their
// socket: length-prefixed frames (a 32-bit little-endian length, then the
// frame's type byte and its fields). Numbers travel as their exact bytes, so
// a value reaches the search as the reader decoded it.

#include "rundb/RunDatabase.h"
#include "rundb/SearchCriteria.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnex {

// A frame longer than this is taken for garbage.
inline constexpr std::uint32_t ReaderFrameLimit = 256u << 20;

// A reader's exit status when the file it reads, mapped into its memory,
// became shorter meanwhile: reading a page past the new end raises SIGBUS.
inline constexpr int ReaderExitFileShrank = 75;

enum class ReaderFrameType : std::uint8_t {
    Request = 'R', // search -> reader: read one database
    TestTwo = '2', // reader -> search: recognition test 1 passed, test 2 begins
    Answer = 'A',  // reader -> search: what became of the database
};

// What a reader reads of each database.
enum class ReaderRequestKind : std::uint8_t {
    Criteria = 'C',      // one search's rows: RunDatabase::query(criteria)
    EveryStandard = 'S', // every standard's rows, for the survey: queryEveryStandard()
};

struct ReaderRequest {
    std::uint64_t job = 0;
    std::string path;
    SearchCriteria criteria; // for ReaderRequestKind::Criteria
    ReaderRequestKind kind = ReaderRequestKind::Criteria;
};

enum class ReaderOutcome : std::uint8_t {
    Skipped,     // no File table, or not a run database of the suite
    CheckFailed, // recognition test 1 could not read the file (the search goes on)
    OpenFailed,  // the exclusive open of test 2 failed (the search stops)
    Failed,      // anything later failed (the search stops)
    // The file is damaged (a DatabaseDamage, or the database library's word
    // that it left data unread): found while recognising it (the search goes
    // on) or by the query (the search stops). damage says where and what.
    RecognitionDamaged,
    QueryDamaged,
    Searched, // the query ran; rows holds its result
};

// A DatabaseDamage's parts, carried as they were raised.
struct ReaderDamage {
    std::string path;
    std::string table; // empty when no one table is at fault
    std::string description;
};

struct ReaderAnswer {
    std::uint64_t job = 0;
    ReaderOutcome outcome = ReaderOutcome::Skipped;
    std::string message;           // the failure's text, naming the file
    std::string diagnostics;       // what the database library wrote to its standard error
    std::vector<RunQueryRow> rows; // for Criteria
    ReaderDamage damage;           // for RecognitionDamaged and QueryDamaged
    // For EveryStandard: each sample, line and element channel travels once,
    // each row as its indexes and count.
    StandardRows standards = {};
};

// One decoded frame from a reader.
struct ReaderReply {
    ReaderFrameType type = ReaderFrameType::Answer;
    std::uint64_t job = 0;
    ReaderAnswer answer; // for an Answer
};

// Whole frames, length prefix included.
std::string encodeRequest(const ReaderRequest& request);
std::string encodeTestTwo(std::uint64_t job);
std::string encodeAnswer(const ReaderAnswer& answer);

// Splits whole frames off the front of buffer. Each decodes into out.
// Returns false when the bytes are not a frame of the protocol.
class ReaderFrameBuffer {
  public:
    void append(const char* data, std::size_t size) { bytes_.append(data, size); }
    // The payload of the next whole frame, if one has arrived; sets malformed
    // when the length prefix is out of bounds.
    std::optional<std::string> nextFrame(bool& malformed);
    // The same payload where it lies, not copied (an answer may be megabytes):
    // valid until the buffer next changes. dropFrame then drops that frame.
    std::optional<std::string_view> peekFrame(bool& malformed) const;
    void dropFrame();

  private:
    std::string bytes_;
};

std::optional<ReaderRequest> decodeRequest(std::string_view payload);
std::optional<ReaderReply> decodeReply(std::string_view payload);
// decodeReply into reply, whose storage is reused: for many answers decoded
// one after another. False (reply then unspecified) when decodeReply gives nothing.
bool decodeReplyInto(std::string_view payload, ReaderReply& reply);

} // namespace varnex
