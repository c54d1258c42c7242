#pragma once
// The rich-text box the log is flushed into, seen through the few operations
// the log needs. The desktop program wraps its text box; the command line and
// tests provide their own.

#include <cstddef>
#include <string>

namespace varnex {

class LogControl {
  public:
    virtual ~LogControl() = default;
    virtual std::size_t textLength() const = 0;
    virtual void setSelection(std::size_t start, std::size_t length) = 0;
    virtual void replaceSelection(const std::string& text) = 0;
    virtual void setSelectionFont(const std::string& name, int size, bool bold, bool italic,
                                  bool underline, bool strikethru) = 0;
};

} // namespace varnex
