#include "config/InitINI.h"

#include "config/IniKeyRead.h"
#include "config/IniSections.h"
#include "platform/Files.h"
#include "state/Failure.h"

namespace varnex {

void InitINI(Program& p) {
    runRoutine(p, "InitINI", [&] {
        const std::string& path = p.files.MainINIFile;
        if (!fileExists(path))
            warnAndEnd(p, "Unable to open file " + path, "InitINI");
        IniFile f{p, PrivateProfile::fromFile(path), path, {}};
        readGeneralSection(f);
        readSoftwareSection(f);
        readHardwareSection(f);
        readImageSection(f);
        readFaradaySection(f);
        readCountingSection(f);
        readPhaSection(f);
        readPlotSection(f);
        readStandardsSection(f);
        readSerialSection(f);
    });
}

} // namespace varnex
