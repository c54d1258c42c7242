#pragma once
// Drawing without a display, for the command line: a Qt application of its
// own (offscreen) when the program has none, for as long as the drawing lasts.

#include <functional>
#include <string>

namespace varnex::driftview {

// Runs draw inside an application and returns what it returns. Qt's notices
// about the offscreen platform are kept from the user; the C locale the
// program's texts were written in is kept for the process.
std::string drawWithApplication(const std::function<std::string()>& draw);

} // namespace varnex::driftview
