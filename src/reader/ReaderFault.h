#pragma once
// Faults a reader can be told to commit, so that tests can show what the
// search does when a reader dies, hangs, runs out of memory or talks
// nonsense. Set only by tests, in the environment variable
// VARNEX_READER_FAULT="<kind>:<stage>:<file name>", e.g. "segv:query:run.mdb":
//   kind:  kill (SIGKILL), segv (SIGSEGV), hang (never answers),
//          garbage (writes bytes that are no frame), memory (allocates until
//          its memory limit refuses), chatter (writes a harmless notice to
//          its standard error, as the database library does, and goes on),
//          loss (writes the library's line for a page it could not read, and
//          goes on), shrink (cuts the file to its first page, as another
//          program might while it is read, and goes on)
//   stage: check (during recognition test 1), query (after it) or rows
//          (after the query has read its rows)

#include <optional>
#include <string>

namespace varnex {

enum class ReaderFaultKind { Kill, Segv, Hang, Garbage, Memory, Chatter, Loss, Shrink };
enum class ReaderFaultStage { Check, Query, Rows };

struct ReaderFault {
    ReaderFaultKind kind;
    ReaderFaultStage stage;
    std::string fileName; // the last component of the database's path
};

inline constexpr const char* kReaderFaultVariable = "VARNEX_READER_FAULT";

// The fault the text asks for, or nothing when it is empty or not understood.
std::optional<ReaderFault> parseReaderFault(const std::string& text);

// Commits the fault when it is meant for this file at this stage; socket is
// where garbage goes. Returns only for kinds that do not end or stop the reader.
void commitReaderFault(const std::optional<ReaderFault>& fault, ReaderFaultStage stage,
                       const std::string& path, int socket);

} // namespace varnex
