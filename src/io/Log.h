#pragma once
// The buffered log: writers hand lines to IOWriteLog; IODumpLog moves the
// pending text into the log control (and the disk log) in one insertion.

#include <cstdint>
#include <string>

namespace varnex {

struct Program;

inline constexpr std::size_t kLogFlushThreshold = 500; // pending characters before a flush
inline constexpr std::size_t kLogTrimLength = 4000;    // characters cut from the front

void IOWriteLog(Program& p, const std::string& line);
void IODumpLog(Program& p);
void IODumpLogFont(Program& p);
void IOSendLog(Program& p, std::int16_t keyCode);

} // namespace varnex
