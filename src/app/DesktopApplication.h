#pragma once
// The desktop program from its command line to its end: the same options as
// varnex-cli pre-set the search boxes.

#include <functional>

namespace varnex::app {

class FormMain;

// Runs the program with main()'s arguments and returns its exit status. The
// command line is read first: --help and --version are answered without a
// display; then the QApplication is made. extend, when given, sees the main
// window before it is shown.
int runDesktop(int argc, char** argv, const std::function<void(FormMain&)>& extend = {});

} // namespace varnex::app
