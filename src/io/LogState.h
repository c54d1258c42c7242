#pragma once
// Program-wide state of the log window and the disk log.

#include <cstdint>
#include <fstream>
#include <string>

namespace varnex {

// The rich-text box the log is flushed into, seen through the few operations
// the log needs. The desktop program wraps its text box; the command line and
// tests provide their own.
class LogControl {
  public:
    virtual ~LogControl() = default;
    virtual std::size_t textLength() const = 0;
    virtual void setSelection(std::size_t start, std::size_t length) = 0;
    virtual void replaceSelection(const std::string& text) = 0;
    virtual void setSelectionFont(const std::string& name, int size, bool bold, bool italic,
                                  bool underline, bool strikethru) = 0;
};

struct LogState {
    LogControl* control = nullptr; // none: flushed text is dropped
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

} // namespace varnex
