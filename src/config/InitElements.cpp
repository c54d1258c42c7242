/*
 * Fills the element table from the open sequential data file, eight fields to a row, and checks
 * each row as soon as it is read. The row check looks names up in the X-ray symbol list and the
 * crystal table, so both must be filled before InitElements runs. The first bad row stops the load
 * with a message naming its line.
 */
#include "config/InitElements.h"

#include "misc/Lookup.h"
#include "misc/Numbers.h"
#include "state/Failure.h"

namespace varnex {

void InitXraySymbols(Program& p) {
    p.tables.XraySymbols = {"ka", "kb", "la", "lb", "ma", "mb"};
}

namespace {

bool elementRowIsValid(Program& p, int i) {
    const ElementTable& e = p.tables.elements;
    // Cations run from 1 to 9 and oxygens from 0 to 9, so an element without oxygen passes but one
    // without cations does not.
    return e.AtomicNumber[i] >= 1 && e.AtomicNumber[i] <= kElementRows &&
           MiscStringsAreSame(e.Symbol[i], e.SymbolAlternate[i]) &&
           IPOS1(p, kXraySymbolCount, e.DefaultXray[i], p.tables.XraySymbols) > 0 &&
           IPOS1(p, kCrystalRows, e.DefaultCrystal[i], p.tables.crystals.CrystalName) > 0 &&
           e.AtomicWeight[i] >= 1.0f && e.AtomicWeight[i] <= 254.0f && e.NumCations[i] >= 1 &&
           e.NumCations[i] < 10 && e.NumOxygens[i] >= 0 && e.NumOxygens[i] < 10;
}

} // namespace

void InitElements(Program& p) {
    runRoutine(p, "InitElements", [&] {
        ElementTable& e = p.tables.elements;
        DataFile& file = p.dataFile;
        for (int n = 1; n <= kElementRows; ++n) {
            const int i = n - 1;
            // The file is read in sequence, so these reads must keep the order of the fields in a
            // row.
            e.AtomicNumber[i] = file.readInteger();
            e.Symbol[i] = file.readText();
            e.SymbolAlternate[i] = file.readText();
            e.DefaultXray[i] = file.readText();
            e.DefaultCrystal[i] = file.readText();
            e.AtomicWeight[i] = file.readSingle();
            e.NumCations[i] = file.readInteger();
            e.NumOxygens[i] = file.readInteger();
            if (!elementRowIsValid(p, i)) {
                warnAndFail(p,
                            "Invalid element data in " + suiteFilePath(p.files, "ELEMENTS.DAT") +
                                " on line " + NumberText(n),
                            "InitElements");
                return;
            }
        }
        // Reached only when every row has passed; the return above skips it.
        p.ErrorFlag = false;
    });
}

} // namespace varnex
