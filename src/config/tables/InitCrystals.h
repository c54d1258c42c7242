#pragma once
// The crystal table.

namespace varnex {

struct Startup;

// Loads up to 40 records of "CRYSTALS.DAT" from the open data file into the
// crystal table; a record with an empty name is a placeholder and is not
// validated. Failure through ErrorFlag.
void InitCrystals(Startup& startup);

} // namespace varnex
