#pragma once
// The desktop program from its command line to its end: the same options as
// varnex-cli pre-set the search boxes.

#include <functional>

namespace varnex::app {

class FormMain;

// Runs the program; QApplication must exist. Returns the exit status.
// extend, when given, sees the main window before it is shown (main.cpp
// sets the Drift window's hook there).
int runDesktop(int argc, char** argv, const std::function<void(FormMain&)>& extend = {});

} // namespace varnex::app
