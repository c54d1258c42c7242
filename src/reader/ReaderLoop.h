#pragma once
// The reader process's side: reads the databases the search asks for, one at
// a time, and answers with what became of each. Nothing here shows a message;
// every failure travels back as text.

#include "reader/ReaderProtocol.h"

#include <cstdint>
#include <functional>
#include <string>

namespace varnex {

// The points in reading one database at which a reader may be made to act:
// before recognition test 1 (Check), after it has passed (Query), and after
// the query has read its rows (Rows).
enum class ReaderStage { Check, Query, Rows };
// Called at each stage with the database's path and the socket to the
// search. The shipped reader has none; the tests' reader commits its faults
// there, to show what the search does when a reader fails.
using ReaderStageHook = std::function<void(ReaderStage stage, const std::string& path, int socket)>;

// Recognises and queries one database. Once recognition test 1 has passed,
// before test 2 opens the file exclusively, says so on socket, so that the
// search knows which stage a reader that dies was in. memoryLimitBytes only
// words the message when the memory limit refuses.
ReaderAnswer readDatabase(const ReaderRequest& request, int socket, std::uint64_t memoryLimitBytes,
                          const ReaderStageHook& atStage = {});

// Serves requests on socket until the search closes it. What the process
// writes to its standard output and error (the database library's
// complaints) is taken from descriptor 2, which must be a regular file, and
// sent back with each answer. Returns the process's exit status.
int runReader(int socket, std::uint64_t memoryLimitBytes, const ReaderStageHook& atStage = {});

} // namespace varnex
