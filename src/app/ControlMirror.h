#pragma once
// The main window's search widgets mirror the core's search controls: what
// the user does goes to the core control (raising the events the search
// routines rely on), and every change of the core control is shown again.

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace varnex {
class CheckBox;
class ComboBox;
class TextBox;
} // namespace varnex

namespace varnex::app {

// Runs a user's change as a handler statement (CoreBridge::statement).
using HandlerRunner = std::function<void(const std::function<void()>&)>;

void mirror(ComboBox& control, QComboBox& widget, const HandlerRunner& run);
void mirror(TextBox& control, QLineEdit& widget, const HandlerRunner& run);
void mirror(CheckBox& control, QCheckBox& widget, const HandlerRunner& run);

} // namespace varnex::app
