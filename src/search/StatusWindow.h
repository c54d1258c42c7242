#pragma once
// The small window that stands over the main window while a search runs: it
// shows which run database was searched last and offers Cancel. A Cancel
// press (or Escape, or closing the window) sets the search session's CancelRequested
// while the search lets pending events run.

#include <string>

namespace varnex {

class StatusWindow {
  public:
    virtual ~StatusWindow() = default;
    // Shows the window without making it modal; its label starts empty.
    virtual void show() = 0;
    virtual void setLabel(const std::string& text) = 0;
    virtual void hide() = 0;
};

} // namespace varnex
