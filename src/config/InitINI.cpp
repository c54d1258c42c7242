/*
 * Runs the section readers in a fixed order over one IniFile, whose profile is loaded from disk
 * once and shared by them all.
 */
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
        for (void (*readSection)(IniFile&) :
             {readGeneralSection, readSoftwareSection, readHardwareSection, readImageSection,
              readFaradaySection, readCountingSection, readPhaSection, readPlotSection,
              readStandardsSection, readSerialSection}) {
            readSection(f);
            // Checked after each reader, so a failed section stops the run and the sections after
            // it are not read.
            if (p.ErrorFlag)
                return;
        }
    });
}

} // namespace varnex
