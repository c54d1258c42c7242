#pragma once
// The x-ray line symbols and the element table.

namespace varnex {

struct Startup;
struct Tables;

// Fills XraySymbols with "ka", "kb", "la", "lb", "ma", "mb" (line numbers 1 to 6).
void InitXraySymbols(Tables& tables);

// Loads the 100 records of "ELEMENTS.DAT" from the open data file into the
// element table and validates each one against the x-ray line symbols and the
// crystal table (loaded before). Failure through ErrorFlag.
void InitElements(Startup& startup);

} // namespace varnex
