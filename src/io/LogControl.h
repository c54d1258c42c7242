#pragma once
// The rich-text box the log is flushed into, seen through the few operations
// the log needs. The desktop program wraps its text box; the command line and
// tests provide their own.

#include "platform/UserInterface.h"

#include <cstddef>
#include <optional>
#include <string>

namespace varnex {

class LogControl {
  public:
    virtual ~LogControl() = default;
    virtual std::size_t textLength() const = 0;
    virtual void setSelection(std::size_t start, std::size_t length) = 0;
    virtual void replaceSelection(const std::string& text) = 0;
    // An empty name keeps the selection's font names.
    virtual void setSelectionFont(const std::string& name, int size, bool bold, bool italic,
                                  bool underline, bool strikethru) = 0;
    // The font of the selection as the control reports it (name empty when
    // the selection mixes fonts); nothing when the control keeps no fonts.
    virtual std::optional<FontChoice> selectionFont() const { return std::nullopt; }
};

} // namespace varnex
