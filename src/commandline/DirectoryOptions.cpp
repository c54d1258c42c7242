/*
 * Checks the directories named on the command line against the file system and returns the text of
 * the first problem found, with --program-dir looked at before --dir and an empty string when
 * neither has one.
 */
#include "commandline/DirectoryOptions.h"

#include "commandline/CliOptions.h"
#include "platform/EscapedText.h"
#include "platform/Files.h"

namespace varnex::cli {

namespace {

// The name start-up reads the main INI file by.
constexpr const char* kMainIniFile = "KESTRUM.INI";

} // namespace

bool isProgramDirectory(const std::string& dir) {
    return fileExists(dir + "/" + kMainIniFile);
}

std::string checkDirectoryOptions(const CliOptions& options) {
    // When --program-dir is not given, nothing is checked for it here; startFrontEnd puts the
    // default directory through isProgramDirectory itself.
    if (!options.programDirectory.empty()) {
        if (!directoryExists(options.programDirectory))
            return "option '--program-dir': no such directory: " +
                   escapedName(options.programDirectory);
        if (!isProgramDirectory(options.programDirectory))
            return "option '--program-dir': no " + std::string(kMainIniFile) + " in " +
                   escapedName(options.programDirectory) + ": not a program directory of the suite";
    }
    if (options.directory && !directoryExists(*options.directory))
        return "option '--dir': no such directory: " + escapedName(*options.directory);
    return {};
}

} // namespace varnex::cli
