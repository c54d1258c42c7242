#pragma once
// The charge table: "CHARGES.DAT", one default ionic charge per element.
// Both routines work on the data file the caller has opened (p.dataFile) and
// report failure through ErrorFlag.

namespace varnex {

struct Program;

// Reads the 100 records (number, symbol, charge) and checks each charge.
void InitCharges(Program& p);

// Writes the default file derived from the element table.
void InitChargesCreate(Program& p);

// The default charge of an element row (1-based): from its default oxide,
// -1 without oxygen, 0 for the noble gases and -2 for oxygen.
int DefaultElementCharge(const Program& p, int row);

} // namespace varnex
