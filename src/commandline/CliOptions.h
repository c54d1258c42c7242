#pragma once
// The command line shared by the front ends: one option table drives the
// parser and the --help text. varnex-cli runs the search from it; the desktop
// program takes the options it applies (the search boxes, the program
// directory, how the search walks and reads) and passes over the rest.

#include "drift/GivenBreak.h"
#include "qcreport/QcReport.h"

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varnex::cli {

// The program a command line is read for.
enum class FrontEnd { CommandLine, Desktop };

enum class OutputFormat { Report, Csv, Json };
enum class RowOrder { Search, Time };

// What the command line asked for. Texts of the search conditions are kept
// exactly as typed, as the main window's boxes would hold them; the search
// applies them in the order of the members below, whatever their order on
// the command line. Relative directories are made absolute against the
// directory the command was started in.
struct CliOptions {
    std::string programDirectory; // --program-dir; empty: not given
    bool startupOnly = false;     // --startup-only
    bool list = false;            // --list

    std::optional<std::string> element;         // --element SYM
    std::optional<std::string> spectrometer;    // --spectrometer LABEL
    std::optional<std::string> xray;            // --xray LINE
    std::optional<std::string> crystal;         // --crystal NAME
    std::optional<std::string> kev;             // --kev KV (a number from 1 to 100)
    std::optional<std::string> standard;        // --standard N (a whole number from 1 to 32767)
    std::optional<std::string> directory;       // --dir DIR
    bool recurse = false;                       // --recurse
    bool noFollow = false;                      // --no-follow
    bool noDeadtime = false;                    // --no-deadtime
    OutputFormat format = OutputFormat::Report; // --format report|csv|json
    RowOrder order = RowOrder::Search;          // --sort time
    // --since and --until as date serials (days since 1899-12-30, the run
    // databases' DateTime): a row is kept when since <= DateTime < before.
    std::optional<double> since;          // --since DATE: the start of DATE
    std::optional<double> before;         // --until DATE: the start of the day after DATE
    bool quiet = false;                   // --quiet
    std::optional<unsigned> jobs;         // --jobs N: reader processes (default: one per core)
    std::optional<std::string> indexFile; // --index FILE, made absolute; default: the cache's
    bool noIndex = false;                 // --no-index
    bool indexInfo = false;               // --index-info
    bool summary = false;                 // --summary
    // --break DATE[=NOTE], each given: the start of each day, as date serials, with its note.
    std::vector<drift::GivenBreak> breaks;
    bool perSession = false; // --per-session
    std::string plot;        // --plot FILE.png|FILE.svg; empty: not given

    bool survey = false;                     // --survey
    std::optional<long> minRows;             // --min-rows N
    std::optional<std::string> statuses;     // --status LIST, checked by the survey
    std::optional<double> warnSlope;         // --warn-slope PERCENT_PER_MONTH
    std::string report;                      // --report FILE.pdf; empty: not given
    std::optional<qcreport::Paper> paper;    // --paper a4|letter; default: the locale's
    std::optional<std::string> reportSeries; // --report-series LIST, checked by the survey

    bool help = false;    // --help, -h
    bool version = false; // --version
};

struct CliParse {
    CliOptions options;
    std::string error; // the first usage error; empty when the line is valid
    // Options given that the front end does not take, once each in the order
    // given (the desktop's are varnex-cli's own); their values go unchecked.
    std::vector<std::string> ignored;
};

// Parses the arguments after the program name. Options take their value from
// the next argument or after '=' (--kev=15); a next argument that looks like
// an option ("--recurse", "-h", not "-5") is not taken as a value. An option
// given twice counts as given last. An unknown option, a missing value, a
// value the option does not take or a stray argument is a usage error. An
// option of the table that frontEnd does not take is passed over with its
// value, if one follows, and named in ignored.
CliParse parseCliOptions(std::span<const std::string> args,
                         FrontEnd frontEnd = FrontEnd::CommandLine);

// The --help text: the options the front end takes.
std::string cliHelpText(const std::string& programName, FrontEnd frontEnd = FrontEnd::CommandLine);

// The --version text.
std::string cliVersionText(const std::string& programName);

// Writes a usage error the way every one is written: the problem, then where to look.
void printUsageError(std::ostream& err, const std::string& programName, const std::string& problem);

} // namespace varnex::cli
