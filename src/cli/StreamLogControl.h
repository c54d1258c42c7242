#pragma once
// The log window of the command line: text inserted at the end is printed,
// each CR LF as "\n", to a stream that may change between the start-up and
// the search, or nowhere. Only the length of the text is kept, so the log's
// trimming works as in the window without holding the text.

#include "io/LogControl.h"

#include <iosfwd>

namespace varnex::cli {

class StreamLogControl : public LogControl {
  public:
    // out: where inserted text goes; nullptr drops it.
    explicit StreamLogControl(std::ostream* out) : out_(out) {}
    void redirect(std::ostream* out) { out_ = out; }

    std::size_t textLength() const override { return length_; }
    void setSelection(std::size_t start, std::size_t length) override;
    void replaceSelection(const std::string& text) override;
    void setSelectionFont(const std::string&, int, bool, bool, bool, bool) override {}

  private:
    std::ostream* out_;
    std::size_t length_ = 0;
    std::size_t selectionStart_ = 0;
    std::size_t selectionLength_ = 0;
};

} // namespace varnex::cli
