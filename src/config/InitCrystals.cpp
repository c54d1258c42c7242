#include "config/InitCrystals.h"

#include "misc/Lookup.h"
#include "misc/Numbers.h"
#include "state/Failure.h"

namespace varnex {

namespace {

bool crystalRowIsValid(Program& p, int i) {
    const CrystalTable& c = p.tables.crystals;
    return c.TwoD[i] > 1.0f && c.TwoD[i] <= 300.0f && c.RefractionK[i] >= 0.0f &&
           IPOS1(p, kXraySymbolCount, c.CrystalXray[i], p.tables.XraySymbols) > 0;
}

} // namespace

void InitCrystals(Program& p) {
    runRoutine(p, "InitCrystals", [&] {
        // Rows after the last record must read as empty, also when the
        // start-up load runs a second time.
        p.tables.crystals = CrystalTable{};
        CrystalTable& c = p.tables.crystals;
        DataFile& file = p.dataFile;
        for (int n = 1; n <= kCrystalRows && !file.atEnd(); ++n) {
            const int i = n - 1;
            c.CrystalName[i] = file.readText();
            c.TwoD[i] = file.readSingle();
            c.RefractionK[i] = file.readSingle();
            c.CrystalText[i] = file.readText();
            c.CrystalXray[i] = file.readText();
            // Only an empty name marks a placeholder; a name of blanks is checked.
            if (!c.CrystalName[i].empty() && !crystalRowIsValid(p, i)) {
                warnAndFail(p,
                            "Invalid crystal data in " + suiteFilePath(p.files, "CRYSTALS.DAT") +
                                " on line " + NumberText(n),
                            "InitCrystals");
                return;
            }
        }
        p.ErrorFlag = false;
    });
}

} // namespace varnex
