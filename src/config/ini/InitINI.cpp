/*
 * Loads the main INI file into the start-up configuration by building one IniFile and passing it
 * to the section readers in turn. The readers share that object, so settings stored by one are
 * visible to the next.
 */
#include "config/ini/InitINI.h"

#include "config/Startup.h"
#include "config/ini/IniKeyRead.h"
#include "config/ini/IniSections.h"
#include "failure/FailureReporter.h"
#include "platform/EscapedText.h"
#include "platform/Files.h"

namespace varnex {

void InitINI(Startup& s) {
    runRoutine(s.failure, "InitINI", [&] {
        const std::string& path = s.config.files.MainINIFile;
        if (!fileExists(path))
            warnAndEnd(s.failure, "Unable to open file " + escapedName(path), "InitINI");
        IniFile f{s.failure,
                  s.log,
                  s.config,
                  s.request.fontCatalog,
                  PrivateProfile::fromFile(path),
                  escapedName(path),
                  {}};
        // Order matters: the Faraday defaults and the PHA conditions look at the hardware
        // settings, so readHardwareSection must run before those two.
        for (void (*readSection)(IniFile&) :
             {readGeneralSection, readSoftwareSection, readHardwareSection, readImageSection,
              readFaradaySection, readCountingSection, readPhaSection, readPlotSection,
              readStandardsSection, readSerialSection}) {
            readSection(f);
            // The IniFile refers to this same reporter, so a failure recorded by one reader stops
            // the later sections.
            if (s.failure.ErrorFlag)
                return;
        }
    });
}

} // namespace varnex
