#pragma once
// The main INI reader: every key of KESTRUM.INI into Program::settings.

namespace varnex {

struct Program;

// Reads p.files.MainINIFile. A missing file or a bad value that ends the
// program shows its message and ends it; a run-time failure shows the
// critical "InitINI" box and sets ErrorFlag.
void InitINI(Program& p);

} // namespace varnex
