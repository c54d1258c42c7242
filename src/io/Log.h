#pragma once
// The buffered log: writers hand lines to IOWriteLog; IODumpLog moves the
// pending text into the log control (and the disk log) in one insertion.

#include "io/LogControl.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace varnex {

struct FailureReporter;

inline constexpr std::size_t kLogFlushThreshold = 500; // pending characters before a flush
inline constexpr std::size_t kLogTrimLength = 4000;    // characters cut from the front

// The log window's state and the disk log behind it. Each front end owns one;
// its routines report failure through the front end's failure reporter.
struct Log {
    explicit Log(FailureReporter& reporter) : failure(reporter) {}
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    FailureReporter& failure;
    LogControl* control = nullptr; // none: flushed text is dropped

    // The diagnostic switch: configuration summaries and diagnostic lines are
    // written only while it is on.
    bool DebugMode = false;

    std::string PendingLogText;
    std::int32_t LogWindowBufferSize = 512000;
    std::string LogWindowFontName = "Courier New";
    std::int16_t LogWindowFontSize = 10;
    bool LogWindowFontBold = true;
    bool LogWindowFontItalic = false;
    bool LogWindowFontUnderline = false;
    bool LogWindowFontStrikethru = false;

    bool DiskLogOpen = false;
    std::string DiskLogFileName;
    std::ofstream diskLog;
};

void IOWriteLog(Log& log, const std::string& line);
void IODumpLog(Log& log);
void IODumpLogFont(Log& log);
void IOSendLog(Log& log, std::int16_t keyCode);

} // namespace varnex
