#pragma once
// The charge table: "CHARGES.DAT", one default ionic charge per element.
// Both routines work on the data file the caller has opened (startup.dataFile) and
// report failure through ErrorFlag.

namespace varnex {

struct ElementTable;
struct Startup;

// Reads the 100 records (number, symbol, charge) and checks each charge.
void InitCharges(Startup& startup);

// Writes the default file derived from the element table.
void InitChargesCreate(Startup& startup);

// The default charge of an element row (1-based): from its default oxide,
// -1 without oxygen, 0 for the noble gases and -2 for oxygen.
int DefaultElementCharge(const ElementTable& elements, int row);

} // namespace varnex
