#pragma once
// A date field that takes a date typed over its whole text whole: Qt's date
// field types into the part it was in (the day, say), so that "2025-09-15"
// typed over a selected "2026-02-16" kept the year 2026.

#include <QDateEdit>

namespace varnex::driftview {

class WholeDateEdit : public QDateEdit {
  public:
    using QDateEdit::QDateEdit;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace varnex::driftview
