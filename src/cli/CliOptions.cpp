/*
 * Turns the argument list into a CliOptions, driven by one table, kOptions, that the parser and
 * the help text share. For each argument the parser looks up the row, settles the value, has
 * checkValue judge it, and only then calls the row's apply function, which stores it in the
 * options. Errors do not stop the loop: the first one is kept in the result beside whatever
 * options were stored, so a caller has to look at error before using them. A new option needs a
 * table row and a field in CliOptions for it to fill.
 */
#include "CliOptions.h"

#include <ostream>

#include <filesystem>
#include <set>
#include <sstream>

namespace varnex::cli {

namespace {

using Apply = void (*)(CliOptions&, const std::string& value);

// One row of the option table. A valueName containing '|' is both the placeholder shown in the
// help and the list of accepted values, so changing that text changes what the parser admits.
struct OptionSpec {
    const char* name;
    const char* valueName; // nullptr for a switch
    const char* help;
    Apply apply;
    // False for the two directory options: their empty value is refused in checkValue, so
    // absolute() is not called with it and an empty programDirectory goes on meaning that none was
    // given.
    bool emptyAllowed = true;
};

std::string absolute(const std::string& dir) {
    return std::filesystem::absolute(dir).string();
}

// In the order the search applies them; --help lists them the same way.
const OptionSpec kOptions[] = {
    {"--program-dir", "DIR",
     "the suite's program directory (KESTRUM.INI, the data files);\n"
     "default: $VARNEX_PROGRAM_DIRECTORY, else this executable's directory",
     [](CliOptions& o, const std::string& v) { o.programDirectory = absolute(v); }, false},
    {"--startup-only", nullptr, "stop after the start-up sequence",
     [](CliOptions& o, const std::string&) { o.startupOnly = true; }},
    {"--element", "SYM", "element symbol (main window: Element)",
     [](CliOptions& o, const std::string& v) { o.element = v; }},
    {"--spectrometer", "LABEL", "spectrometer label (main window: Motor)",
     [](CliOptions& o, const std::string& v) { o.spectrometer = v; }},
    {"--xray", "LINE", "x-ray line: ka, kb, la, lb, ma or mb (main window: X-Ray Line)",
     [](CliOptions& o, const std::string& v) { o.xray = v; }},
    {"--crystal", "NAME", "analysing crystal (main window: Crystal)",
     [](CliOptions& o, const std::string& v) { o.crystal = v; }},
    {"--kev", "KV", "accelerating voltage in kilovolts (main window: KeV)",
     [](CliOptions& o, const std::string& v) { o.kev = v; }},
    {"--standard", "N", "standard number (main window: Standard)",
     [](CliOptions& o, const std::string& v) { o.standard = v; }},
    {"--dir", "DIR",
     "directory searched for run databases (.MDB);\ndefault: the user data directory",
     [](CliOptions& o, const std::string& v) { o.directory = absolute(v); }, false},
    {"--recurse", nullptr, "search the sub-directories too",
     [](CliOptions& o, const std::string&) { o.recurse = true; }},
    {"--no-deadtime", nullptr, "report the counts without deadtime correction",
     [](CliOptions& o, const std::string&) { o.noDeadtime = true; }},
    {"--format", "report|csv|json", "output of the search; default: report",
     [](CliOptions& o, const std::string& v) {
         o.format = v == "csv" ? OutputFormat::Csv
                               : (v == "json" ? OutputFormat::Json : OutputFormat::Report);
     }},
    {"--help", nullptr, "show this help and exit",
     [](CliOptions& o, const std::string&) { o.help = true; }},
};

const OptionSpec* findOption(const std::string& name) {
    for (const OptionSpec& spec : kOptions)
        if (name == spec.name)
            return &spec;
    return nullptr;
}

// The usage error of a value, or empty. A value name listing choices
// ("report|csv|json") admits only those.
std::string checkValue(const OptionSpec& spec, const std::string& value) {
    if (!spec.emptyAllowed && value.empty())
        return std::string("option '") + spec.name + "' needs a value";
    // Needs a valueName: a switch has a null one, which cannot make a string, so the parser calls
    // this only for options that take a value.
    const std::string choices = spec.valueName;
    if (choices.find('|') == std::string::npos)
        return {};
    std::istringstream list(choices);
    for (std::string choice; std::getline(list, choice, '|');)
        if (value == choice)
            return {};
    return std::string("option '") + spec.name + "' takes " + choices + ", not '" + value + "'";
}

} // namespace

CliParse parseCliOptions(std::span<const std::string> args) {
    CliParse result;
    std::set<std::string> seen;
    // Keeps the first problem only; later calls change nothing, so the user sees the leftmost
    // mistake.
    const auto error = [&result](std::string text) {
        if (result.error.empty())
            result.error = std::move(text);
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::size_t equals = arg.find('=');
        // Only arguments starting with "--" are split, at their first '=': --dir=/a=b gives the
        // name --dir and the value /a=b.
        const bool joined = arg.rfind("--", 0) == 0 && equals != std::string::npos;
        const std::string name = joined ? arg.substr(0, equals) : arg;
        const OptionSpec* spec = findOption(name);
        if (!spec) {
            error(arg.rfind("-", 0) == 0 ? "unknown option '" + name + "'"
                                         : "unexpected argument '" + arg + "'");
            continue;
        }
        // The name is stored without its value, so --kev=15 followed by --kev 20 counts as a
        // repeat.
        if (!seen.insert(name).second)
            error("option '" + name + "' given twice");
        std::string value;
        if (spec->valueName) {
            if (joined) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like, and the advance of i keeps it
                // from being parsed as an option: --kev --recurse makes the text "--recurse" the
                // voltage.
                value = args[++i];
            } else {
                error("option '" + name + "' needs a value");
                continue;
            }
            if (std::string problem = checkValue(*spec, value); !problem.empty()) {
                error(problem);
                continue;
            }
        } else if (joined) {
            error("option '" + name + "' takes no value");
            continue;
        }
        spec->apply(result.options, value);
    }
    return result;
}

std::string cliHelpText(const std::string& programName) {
    std::ostringstream text;
    text << "Usage: " << programName << " [OPTION]...\n"
         << "Loads the Kestrum suite's configuration (KESTRUM.INI and the instrument data files)\n"
         << "and searches the run databases below a directory for the on-peak counts of one\n"
         << "standard. Log lines go to standard output, messages to standard error.\n"
         << "The search conditions are applied in the order listed here.\n\n"
         << "Options:\n";
    for (const OptionSpec& spec : kOptions) {
        std::string head = std::string("  ") + spec.name;
        if (spec.valueName)
            head += std::string(" ") + spec.valueName;
        text << head;
        // Help starts in column 30, counted from 0: "  --kev KV" has 10 characters and gets 20
        // spaces. A head of 30 or more would touch the help, which then moves to a new line.
        if (head.size() < 30)
            text << std::string(30 - head.size(), ' ');
        else
            text << "\n" << std::string(30, ' ');
        // A newline inside a help text is followed by the same 30 spaces, which keeps continuation
        // lines in the column.
        for (const char* c = spec.help; *c; ++c)
            text << *c << (*c == '\n' ? std::string(30, ' ') : std::string());
        text << "\n";
    }
    text << "\nExit status: 0 done; 1 the search failed; 2 usage error;\n"
            "3 the start-up ended the program (or did not complete).\n";
    return text.str();
}

void printUsageError(std::ostream& err, const std::string& programName,
                     const std::string& problem) {
    err << programName << ": " << problem << "\nTry '" << programName
        << " --help' for more information.\n";
}

} // namespace varnex::cli
