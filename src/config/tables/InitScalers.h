#pragma once
// The spectrometer (scaler) table.

namespace varnex {

struct Startup;

// Loads the 35 table lines of "SCALERS.DAT" (one value per scaler, then the
// line's caption) from the open data file into the scaler table, validates
// them against the element, x-ray line, crystal and motor tables and, in
// debug mode, writes a summary line per table line. The number of scalers is
// NumberOfFixedSpecs + NumberOfTunableSpecs. A bad symbol, flip flag, crystal
// count or crystal name ends the program at once; other bad values fail
// through ErrorFlag.
void InitScalers(Startup& startup);

} // namespace varnex
