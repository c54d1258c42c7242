#pragma once
// The log box as the search's worker thread writes into it: changes are
// posted to the GUI thread in the order they were made, questions (the text
// length, the font) wait there for their answer, which comes after every
// change posted before. Calls from the GUI thread go straight through.

#include "io/LogControl.h"

#include <QObject>

namespace varnex::app {

class GuiThreadLogControl : public LogControl {
  public:
    explicit GuiThreadLogControl(LogControl& box) : box_(box) {}

    std::size_t textLength() const override;
    void setSelection(std::size_t start, std::size_t length) override;
    void replaceSelection(const std::string& text) override;
    void setSelectionFont(const std::string& name, int size, bool bold, bool italic, bool underline,
                          bool strikethru) override;
    std::optional<FontChoice> selectionFont() const override;

  private:
    template <class Change> void post(Change change);

    LogControl& box_;
    mutable QObject guiThread_; // created in the GUI thread, where the box lives
};

} // namespace varnex::app
