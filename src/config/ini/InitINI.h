#pragma once
// The main INI reader: every key of KESTRUM.INI into the configuration's settings.

namespace varnex {

struct Startup;

// Reads the configuration's MainINIFile. A missing file or a bad value that
// ends the program shows its message and ends it; a run-time failure shows the
// critical "InitINI" box and sets ErrorFlag.
void InitINI(Startup& s);

} // namespace varnex
