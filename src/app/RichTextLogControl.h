#pragma once
// The log box TextLog seen through the log's control interface: selection,
// replacement and the selection's font. A line end of the log (CR LF) is one
// paragraph break in the box, so lengths count the box's own characters.

#include "io/LogControl.h"

#include <QFont>
#include <QTextCharFormat>

class QTextEdit;

namespace varnex::app {

class RichTextLogControl : public LogControl {
  public:
    explicit RichTextLogControl(QTextEdit& edit) : edit_(edit) {}

    std::size_t textLength() const override;
    void setSelection(std::size_t start, std::size_t length) override;
    void replaceSelection(const std::string& text) override;
    void setSelectionFont(const std::string& name, int size, bool bold, bool italic, bool underline,
                          bool strikethru) override;
    std::optional<FontChoice> selectionFont() const override;
    // The font the next text is written in.
    QFont insertionFont() const;

  private:
    QTextEdit& edit_;
    QTextCharFormat insertFormat_; // the font set for the caret, used by the next insertion
};

} // namespace varnex::app
