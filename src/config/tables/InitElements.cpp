/*
 * Sets the x-ray line symbols and loads the element table, one record per row, stopping at the
 * first record that fails its checks. Each record is checked against the symbols and the crystal
 * names, so InitXraySymbols and the crystal load have to run before InitElements.
 */
#include "config/tables/InitElements.h"

#include "config/Startup.h"
#include "config/tables/TableLines.h"
#include "failure/FailureReporter.h"
#include "misc/Lookup.h"
#include "misc/Numbers.h"

namespace varnex {

void InitXraySymbols(Tables& tables) {
    tables.XraySymbols = {"ka", "kb", "la", "lb", "ma", "mb"};
}

namespace {

// IPOS1 gives a position counted from 1, so a result above 0 means the name was found. Cations
// must be 1 to 9 and oxygens 0 to 9; an atomic weight of exactly 1 or 254 passes.
bool elementRowIsValid(Startup& startup, int i) {
    const ElementTable& e = startup.config.tables.elements;
    return e.AtomicNumber[i] >= 1 && e.AtomicNumber[i] <= kElementRows &&
           MiscStringsAreSame(e.Symbol[i], e.SymbolAlternate[i]) &&
           IPOS1(startup.failure, kXraySymbolCount, e.DefaultXray[i],
                 startup.config.tables.XraySymbols) > 0 &&
           IPOS1(startup.failure, kCrystalRows, e.DefaultCrystal[i],
                 startup.config.tables.crystals.CrystalName) > 0 &&
           e.AtomicWeight[i] >= 1.0f && e.AtomicWeight[i] <= 254.0f && e.NumCations[i] >= 1 &&
           e.NumCations[i] < 10 && e.NumOxygens[i] >= 0 && e.NumOxygens[i] < 10;
}

} // namespace

void InitElements(Startup& startup) {
    runRoutine(startup.failure, "InitElements", [&] {
        ElementTable& e = startup.config.tables.elements;
        DataFile& file = startup.dataFile;
        for (int n = 1; n <= kElementRows; ++n) {
            const int i = n - 1;
            // The order of these reads is the field order of a record; swapping two would shift
            // values into the wrong columns.
            e.AtomicNumber[i] = file.readInteger();
            e.Symbol[i] = file.readText();
            e.SymbolAlternate[i] = file.readText();
            e.DefaultXray[i] = file.readText();
            e.DefaultCrystal[i] = file.readText();
            e.AtomicWeight[i] = file.readSingle();
            e.NumCations[i] = file.readInteger();
            e.NumOxygens[i] = file.readInteger();
            if (!elementRowIsValid(startup, i)) {
                refuseDataLine(startup.failure, "Invalid element data in ",
                               suiteFilePath(startup.config.files, "ELEMENTS.DAT"), n,
                               "InitElements");
                return;
            }
        }
        startup.failure.ErrorFlag = false;
    });
}

} // namespace varnex
