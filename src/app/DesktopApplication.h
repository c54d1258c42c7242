#pragma once
// The desktop program from its command line to its end: the same options as
// varnex-cli pre-set the search boxes.

namespace varnex::app {

// Runs the program; QApplication must exist. Returns the exit status.
int runDesktop(int argc, char** argv);

} // namespace varnex::app
