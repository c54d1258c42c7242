#pragma once
// The reader process's side: reads the databases the search asks for, one at
// a time, and answers with what became of each. Nothing here shows a message;
// every failure travels back as text.

#include "reader/ReaderProtocol.h"

#include <cstdint>

namespace varnex {

// Recognises and queries one database. Once recognition test 1 has passed,
// before test 2 opens the file exclusively, says so on socket, so that the
// search knows which stage a reader that dies was in. memoryLimitBytes only
// words the message when the memory limit refuses.
ReaderAnswer readDatabase(const ReaderRequest& request, int socket, std::uint64_t memoryLimitBytes);

// Serves requests on socket until the search closes it. What the process
// writes to its standard output and error (the database library's
// complaints) is taken from descriptor 2, which must be a regular file, and
// sent back with each answer. Returns the process's exit status.
int runReader(int socket, std::uint64_t memoryLimitBytes);

} // namespace varnex
