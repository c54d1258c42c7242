#pragma once
// Paths and separator characters fixed by InitFiles.

#include <array>
#include <string>

namespace varnex {

struct FileLocations {
    std::string ProgramName;      // executable name, first letter upper case, rest lower case
    std::string ExecutableName;   // executable name without extension, as the platform gives it
    std::string ProgramDirectory; // ends in '/'
    std::string HelpFile;
    std::string MainINIFile;
    std::array<std::string, 6> CalibrationFiles;
    std::string QuoteChar = "\"";
    std::string CommaChar = ",";
    std::string ColumnSeparator = "\t";
};

// ProgramDirectory followed by a suite file name ("ELEMENTS.DAT"): the path
// messages show. Opening it resolves the name case-insensitively.
inline std::string suiteFilePath(const FileLocations& files, const std::string& name) {
    return files.ProgramDirectory + name;
}

} // namespace varnex
