#pragma once
// Paths and separator characters fixed by InitFiles.

#include "io/HelpContext.h"

#include <array>
#include <string>

namespace varnex {

struct FileLocations {
    std::string ProgramName;      // executable name, first letter upper case, rest lower case
    std::string ExecutableName;   // executable name without extension, as the platform gives it
    std::string ProgramDirectory; // absolute, ends in '/'
    std::string HelpFile;
    std::string MainINIFile;
    std::array<std::string, 6> CalibrationFiles;
    std::string QuoteChar = "\"";
    std::string CommaChar = ",";
    std::string ColumnSeparator = "\t";

    // The suite files in ProgramDirectory, each ProgramDirectory followed by its name.
    std::string StandardDatabaseFile; // "STANDARD.MDB"
    std::string XLineFile;            // "XLINE.DAT"
    std::string XEdgeFile;            // "XEDGE.DAT"
    std::string XFlurFile;            // "XFLUR.DAT"
    std::string ElementsFile;         // "ELEMENTS.DAT"
    std::string AbsorbFile;           // "ABSORB.DAT"
    std::string EmpMacFile;           // "EMPMAC.DAT"
    std::string EmpApfFile;           // "EMPAPF.DAT"
    std::string LineMuFile;           // "LINEMU.DAT"
    std::string CitzMuFile;           // "CITZMU.DAT"
    std::string EmpFacFile;           // "EMPFAC.DAT"
    std::string EmpPhaFile;           // "EMPPHA.DAT"
    std::string CrystalsFile;         // "CRYSTALS.DAT"
    std::string MotorsFile;           // "MOTORS.DAT"
    std::string ScalersFile;          // "SCALERS.DAT"
    std::string ChargesFile;          // "CHARGES.DAT"
    std::string DetectorsFile;        // "DETECTORS.DAT"
    std::string UserDataDirectory;    // "UserData", created on first use
};

// ProgramDirectory followed by a suite file name ("ELEMENTS.DAT"): the path
// messages show. Opening it resolves the name case-insensitively.
inline std::string suiteFilePath(const FileLocations& files, const std::string& name) {
    return files.ProgramDirectory + name;
}

// Where this program's help context numbers are kept: its section is the
// executable's name, or the program's name before InitFiles has learnt it.
inline HelpContextSource helpContextSource(const FileLocations& files) {
    return {files.ProgramDirectory,
            files.ExecutableName.empty() ? files.ProgramName : files.ExecutableName};
}

} // namespace varnex
