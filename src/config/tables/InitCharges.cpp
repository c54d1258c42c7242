/*
 * Loads the default charge of each element from the open data file, or writes that file with
 * charges worked out from the element table. Both directions use the same record order of number,
 * symbol and charge, so a written file can be read back. The element table must be filled before
 * the default file is written, because symbols and oxide counts come from it.
 */
#include "config/tables/InitCharges.h"

#include "config/Startup.h"
#include "config/files/FileLocations.h"
#include "config/tables/TableLines.h"
#include "failure/FailureReporter.h"
#include "misc/Format.h"
#include "misc/Numbers.h"

#include <algorithm>
#include <array>

namespace varnex {

namespace {

// Both limits are themselves valid charges.
constexpr float kLowestCharge = -10.0f;
constexpr float kHighestCharge = 10.0f;
constexpr int kOxygenRow = 8;
constexpr std::array kNobleGasRows{2, 10, 18, 36, 54, 86};

// One column of a default line: right-aligned in eight characters, and
// always at least one blank before it so that a long symbol cannot run into
// the number in front of it.
std::string column(const std::string& text) {
    return " " + MiscFormatText(text, FmtTextRight7);
}

} // namespace

// The fixed rows are tested first, so their oxide counts are never looked at.
int DefaultElementCharge(const ElementTable& elements, int row) {
    if (row == kOxygenRow)
        return -2;
    if (std::ranges::find(kNobleGasRows, row) != kNobleGasRows.end())
        return 0;
    const double oxygens = elements.NumOxygens[row - 1];
    if (oxygens == 0)
        return -1;
    // Each oxygen counts as -2, shared among the cations: 2 cations with 3 oxygens give 6 / 2 = 3,
    // while 3 cations with 4 oxygens give 8 / 3, rounded to 3. The division is done in double, so
    // the fraction survives until the rounding.
    return ToInteger16(RoundHalfEven(2.0 * oxygens / elements.NumCations[row - 1]));
}

void InitCharges(Startup& startup) {
    runRoutine(startup.failure, "InitCharges", [&] {
        for (int n = 1; n <= kElementRows; ++n) {
            // The unused fields must still be read, or the charge would be taken from the wrong
            // place.
            startup.dataFile.readInteger(); // element number, not kept
            startup.dataFile.readText();    // element symbol, not kept
            const float charge = startup.dataFile.readSingle();
            startup.config.tables.charges.ElementCharges[n - 1] = charge;
            if (charge < kLowestCharge || charge > kHighestCharge) {
                // The first bad record ends the load; later rows keep what they held.
                refuseDataLine(startup.failure, "Invalid charge data in ",
                               startup.config.files.ChargesFile, n, "InitCharges");
                return;
            }
        }
    });
}

void InitChargesCreate(Startup& startup) {
    runRoutine(startup.failure, "InitChargesCreate", [&] {
        const ElementTable& elements = startup.config.tables.elements;
        for (int row = 1; row <= kElementRows; ++row) {
            // An unquoted text would run on to the line end and swallow the charge, hence the
            // quotes around the symbol.
            const std::string symbol = startup.config.files.QuoteChar +
                                       elements.SymbolAlternate[row - 1] +
                                       startup.config.files.QuoteChar;
            startup.dataFile.writeLine(column(std::to_string(elements.AtomicNumber[row - 1])) +
                                       column(symbol) +
                                       column(std::to_string(DefaultElementCharge(elements, row))));
        }
    });
}

} // namespace varnex
