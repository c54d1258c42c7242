#pragma once
// The Output menu's "Log Window Font": the font dialog for the log.

namespace varnex {

struct Log;

// Shows the font dialog with the log font; the choice is applied to the log
// box's selection (or only its caret) and read back from it into the log
// font, which every later flush uses. A cancel sets ErrorFlag, shows
// nothing and changes nothing.
void IOLogFont(Log& log);

} // namespace varnex
