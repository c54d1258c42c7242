#pragma once
// Faults the tests' reader program (varnex-reader-faulty) commits, so that
// tests can show what the search does when a reader dies, hangs, runs out of
// memory or talks nonsense. A test asks for one in that program's
// environment, VARNEX_READER_FAULT="<kind>:<stage>:<file name>", e.g.
// "segv:query:run.mdb":
//   kind:  kill (SIGKILL), segv (SIGSEGV), hang (never answers),
//          garbage (writes bytes that are no frame), memory (allocates until
//          its memory limit refuses), chatter (writes a harmless notice to
//          its standard error, as the database library does, and goes on),
//          loss (writes the library's line for a page it could not read, and
//          goes on), shrink (cuts the file to its first page, as another
//          program might while it is read, and goes on)
//   stage: check, query or rows (see ReaderStage)

#include "reader/ReaderLoop.h"

#include <optional>
#include <string>

namespace varnex::test {

enum class ReaderFaultKind { Kill, Segv, Hang, Garbage, Memory, Chatter, Loss, Shrink };

struct ReaderFault {
    ReaderFaultKind kind;
    ReaderStage stage;
    std::string fileName; // the last component of the database's path
};

inline constexpr const char* kReaderFaultVariable = "VARNEX_READER_FAULT";

// The fault the text asks for, or nothing when it is empty or not understood.
std::optional<ReaderFault> parseReaderFault(const std::string& text);

// Commits the fault when it is meant for this file at this stage; socket is
// where garbage goes. Returns only for kinds that do not end or stop the reader.
void commitReaderFault(const ReaderFault& fault, ReaderStage stage, const std::string& path,
                       int socket);

} // namespace varnex::test
