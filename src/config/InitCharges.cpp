#include "config/InitCharges.h"

#include "config/FileLocations.h"
#include "misc/Format.h"
#include "misc/Numbers.h"
#include "state/Failure.h"

#include <algorithm>
#include <array>

namespace varnex {

namespace {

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

int DefaultElementCharge(const Program& p, int row) {
    if (row == kOxygenRow)
        return -2;
    if (std::ranges::find(kNobleGasRows, row) != kNobleGasRows.end())
        return 0;
    const ElementTable& elements = p.tables.elements;
    const double oxygens = elements.NumOxygens[row - 1];
    if (oxygens == 0)
        return -1;
    return ToInteger16(RoundHalfEven(2.0 * oxygens / elements.NumCations[row - 1]));
}

void InitCharges(Program& p) {
    runRoutine(p, "InitCharges", [&] {
        for (int n = 1; n <= kElementRows; ++n) {
            p.dataFile.readInteger(); // element number, not kept
            p.dataFile.readText();    // element symbol, not kept
            const float charge = p.dataFile.readSingle();
            p.tables.charges.ElementCharges[n - 1] = charge;
            if (charge < kLowestCharge || charge > kHighestCharge) {
                warnAndFail(p,
                            "Invalid charge data in " + suiteFilePath(p.files, "CHARGES.DAT") +
                                " on line " + NumberText(n),
                            "InitCharges");
                return;
            }
        }
    });
}

void InitChargesCreate(Program& p) {
    runRoutine(p, "InitChargesCreate", [&] {
        const ElementTable& elements = p.tables.elements;
        for (int row = 1; row <= kElementRows; ++row) {
            const std::string symbol =
                p.files.QuoteChar + elements.SymbolAlternate[row - 1] + p.files.QuoteChar;
            p.dataFile.writeLine(column(std::to_string(elements.AtomicNumber[row - 1])) +
                                 column(symbol) +
                                 column(std::to_string(DefaultElementCharge(p, row))));
        }
    });
}

} // namespace varnex
