#pragma once
// The command line of varnex-cli.

#include <optional>
#include <span>
#include <iosfwd>
#include <string>

namespace varnex::cli {

enum class OutputFormat { Report, Csv, Json };

// What the command line asked for. Texts of the search conditions are kept
// exactly as typed, as the main window's boxes would hold them; the search
// applies them in the order of the members below, whatever their order on
// the command line. Relative directories are made absolute against the
// directory the command was started in.
struct CliOptions {
    std::string programDirectory; // --program-dir; empty: not given
    bool startupOnly = false;     // --startup-only

    std::optional<std::string> element;         // --element SYM
    std::optional<std::string> spectrometer;    // --spectrometer LABEL
    std::optional<std::string> xray;            // --xray LINE
    std::optional<std::string> crystal;         // --crystal NAME
    std::optional<std::string> kev;             // --kev KV
    std::optional<std::string> standard;        // --standard N
    std::optional<std::string> directory;       // --dir DIR
    bool recurse = false;                       // --recurse
    bool noDeadtime = false;                    // --no-deadtime
    OutputFormat format = OutputFormat::Report; // --format report|csv|json

    bool help = false; // --help
};

struct CliParse {
    CliOptions options;
    std::string error; // the first usage error; empty when the line is valid
};

// Parses the arguments after the program name. Options take their value from
// the next argument or after '=' (--kev=15). An unknown option, a missing
// value, an option given twice or a stray argument is a usage error.
CliParse parseCliOptions(std::span<const std::string> args);

// The --help text.
std::string cliHelpText(const std::string& programName);

// Writes a usage error the way every one is written: the problem, then where to look.
void printUsageError(std::ostream& err, const std::string& programName, const std::string& problem);

} // namespace varnex::cli
