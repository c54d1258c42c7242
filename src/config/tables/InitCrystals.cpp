#include "config/tables/InitCrystals.h"

#include "config/Startup.h"
#include "config/tables/TableLines.h"
#include "failure/FailureReporter.h"
#include "misc/Lookup.h"
#include "misc/Numbers.h"

namespace varnex {

namespace {

bool crystalRowIsValid(Startup& startup, int i) {
    const CrystalTable& c = startup.config.tables.crystals;
    return c.TwoD[i] > 1.0f && c.TwoD[i] <= 300.0f && c.RefractionK[i] >= 0.0f &&
           IPOS1(startup.failure, kXraySymbolCount, c.CrystalXray[i],
                 startup.config.tables.XraySymbols) > 0;
}

} // namespace

void InitCrystals(Startup& startup) {
    runRoutine(startup.failure, "InitCrystals", [&] {
        // Rows after the last record must read as empty, also when the
        // start-up load runs a second time.
        startup.config.tables.crystals = CrystalTable{};
        CrystalTable& c = startup.config.tables.crystals;
        DataFile& file = startup.dataFile;
        for (int n = 1; n <= kCrystalRows && !file.atEnd(); ++n) {
            const int i = n - 1;
            c.CrystalName[i] = file.readText();
            c.TwoD[i] = file.readSingle();
            c.RefractionK[i] = file.readSingle();
            c.CrystalText[i] = file.readText();
            c.CrystalXray[i] = file.readText();
            // Only an empty name marks a placeholder; a name of blanks is checked.
            if (!c.CrystalName[i].empty() && !crystalRowIsValid(startup, i)) {
                refuseDataLine(startup.failure, "Invalid crystal data in ",
                               suiteFilePath(startup.config.files, "CRYSTALS.DAT"), n,
                               "InitCrystals");
                return;
            }
        }
        startup.failure.ErrorFlag = false;
    });
}

} // namespace varnex
