// The main INI file: any bytes as KESTRUM.INI, read by InitINI through the
// private-profile reader. A message, the end of the program or ErrorFlag are
// answers; a crash, a sanitizer report or a hang are faults.

#include "FuzzInstallation.h"

#include "config/ini/InitINI.h"

namespace varnex::fuzz {

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartupOwners owners{Configuration{}};
    owners.config.files.ProgramDirectory = programDirectory();
    owners.config.files.MainINIFile = writeInput("KESTRUM.INI", data, size);
    try {
        InitINI(owners.startup);
    } catch (const ProgramEnded&) {
    }
    return 0;
}

} // namespace varnex::fuzz
