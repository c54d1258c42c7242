/*
 * Parses the arguments of both front ends and writes their help, version and usage-error texts.
 * One table, kOptions, drives the work: parseCliOptions looks each argument up there, settles
 * where its value comes from and calls the entry's apply function, and cliHelpText prints the same
 * entries. Values are checked one at a time as they are applied; conflicts between options are
 * checked once at the end, and only if no error came before. The first problem found is the one
 * reported.
 */
#include "commandline/CliOptions.h"

#include "commandline/OptionValues.h"
#include "platform/EscapedText.h"
#include "version/Version.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>

namespace varnex::cli {

namespace {

// Applies a value to the options; false when the option does not take it.
using Apply = bool (*)(CliOptions&, const std::string& value);

// Who takes an option: the desktop takes those it applies (CoreBridge::startUp
// and applySearchOptions); the output and the runs that stop early are varnex-cli's.
enum TakenBy { Both, CommandLineOnly };

// One entry of the option table. The members with defaults stand last, so a simple entry can stop
// after apply. An entry that needs a later member must fill those before it, which is why some
// entries pass nullptr for accepts.
struct OptionSpec {
    const char* name;
    TakenBy takenBy;
    const char* valueName; // nullptr for a switch
    const char* help;      // lines of the --help text, "\n" between them
    Apply apply;
    const char* accepts = nullptr; // what a value may be, for a usage error; default: valueName
    // When false, an empty value is refused with "needs a value" before apply is called. When
    // true, apply receives it: "--element=" sets the element to an empty text.
    bool emptyAllowed = true;
    const char* shortName = nullptr;
};

// Resolved against the working directory of the moment of parsing. The path need not exist;
// nothing is checked on disk.
std::string absolute(const std::string& dir) {
    return std::filesystem::absolute(dir).string();
}

// The member pointer is a template argument, so each instance is a plain function that fits Apply
// without a capture. The text is taken as it is; any check of its meaning is left to later code.
template <auto member> bool setText(CliOptions& o, const std::string& v) {
    o.*member = v;
    return true;
}

// The value is ignored: the parser passes an empty one and has already refused a switch written
// with "=value".
template <auto member> bool setSwitch(CliOptions& o, const std::string&) {
    o.*member = true;
    return true;
}

bool setDirectory(std::optional<std::string>& target, const std::string& v) {
    target = absolute(v);
    return true;
}

// A file name with a stem and one of the extensions, in any case.
bool hasExtension(const std::string& v, std::initializer_list<std::string_view> extensions) {
    // The library counts a leading dot as part of the stem, so a file named just ".png" has no
    // extension and is refused, while "Drift.PNG" is lowered to ".png" and accepted.
    std::string extension = std::filesystem::path(v).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The list must hold lower-case extensions with their dot, since the name's extension is
    // lowered and the list is not.
    return std::filesystem::path(v).has_stem() &&
           std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

// An output file's name: taken when it has one of the extensions, made
// absolute (start-up changes the working directory).
bool setOutputFile(std::string& target, const std::string& v,
                   std::initializer_list<std::string_view> extensions) {
    target = v;
    if (!hasExtension(v, extensions))
        return false;
    target = absolute(v);
    return true;
}

// In the order the search applies them; --help lists them the same way.
const OptionSpec kOptions[] = {
    {"--program-dir", Both, "DIR",
     "the suite's program directory (KESTRUM.INI, the data files);\n"
     "default: $VARNEX_PROGRAM_DIRECTORY, else this executable's directory",
     [](CliOptions& o, const std::string& v) {
         o.programDirectory = absolute(v);
         return true;
     },
     nullptr, false},
    {"--startup-only", CommandLineOnly, nullptr, "stop after the start-up sequence",
     setSwitch<&CliOptions::startupOnly>},
    {"--list", CommandLineOnly, nullptr,
     "list the installation's spectrometers (label, fixed or tunable,\n"
     "crystals), x-ray lines and default voltage, then stop",
     setSwitch<&CliOptions::list>},
    {"--element", Both, "SYM",
     "element symbol (main window: Element); default: Si, the 14th element",
     setText<&CliOptions::element>},
    {"--spectrometer", Both, "LABEL",
     "spectrometer label (main window: Motor; see varnex-cli --list);\n"
     "default: the first spectrometer",
     setText<&CliOptions::spectrometer>},
    {"--xray", Both, "LINE",
     "x-ray line: ka, kb, la, lb, ma or mb (main window: X-Ray Line);\n"
     "default: the element's default line",
     setText<&CliOptions::xray>},
    {"--crystal", Both, "NAME",
     "analysing crystal of the spectrometer (main window: Crystal);\n"
     "default: the element's default crystal, if the spectrometer has it",
     setText<&CliOptions::crystal>},
    {"--kev", Both, "KV",
     "accelerating voltage, kilovolts from 1 to 100 (main window: KeV);\n"
     "default: the installation's default voltage (see varnex-cli --list)",
     [](CliOptions& o, const std::string& v) {
         // The text is kept as typed and the parsed number is dropped; the parse serves here to
         // refuse a bad value while the option's name is still at hand.
         o.kev = v;
         return kilovoltsValue(v).has_value();
     },
     "a number of kilovolts from 1 to 100"},
    {"--standard", Both, "N",
     "standard number, a whole number from 1 to 32767 (main window:\n"
     "Standard); default: 14",
     [](CliOptions& o, const std::string& v) {
         // Kept as text like the voltage, and checked here for the same reason.
         o.standard = v;
         return standardNumberValue(v).has_value();
     },
     "a whole number from 1 to 32767"},
    {"--dir", Both, "DIR",
     "directory searched for run databases (.MDB);\ndefault: the user data directory",
     [](CliOptions& o, const std::string& v) { return setDirectory(o.directory, v); }, nullptr,
     false},
    {"--recurse", Both, nullptr, "search the sub-directories too", setSwitch<&CliOptions::recurse>},
    {"--no-follow", Both, nullptr,
     "leave out symbolic links below DIR: walk and read only the tree\n"
     "as it lies",
     setSwitch<&CliOptions::noFollow>},
    {"--no-deadtime", Both, nullptr, "report the counts without deadtime correction",
     setSwitch<&CliOptions::noDeadtime>},
    {"--format", CommandLineOnly, "report|csv|json",
     "what standard output holds: the heading and the report lines as\n"
     "the search writes them, a CSV or a JSON document; default: report",
     [](CliOptions& o, const std::string& v) {
         // The names must match exactly: "CSV" is refused and leaves the format as it was.
         if (v == "report")
             o.format = OutputFormat::Report;
         else if (v == "csv")
             o.format = OutputFormat::Csv;
         else if (v == "json")
             o.format = OutputFormat::Json;
         else
             return false;
         return true;
     }},
    {"--sort", CommandLineOnly, "time",
     "csv and json rows in time order (the report keeps the search's\n"
     "order); holds every row in memory until the search ends",
     [](CliOptions& o, const std::string& v) {
         // The order is set before the value is checked; for any value but "time" the false return
         // makes the parse fail, so the setting does not pass for a valid one.
         o.order = RowOrder::Time;
         return v == "time";
     }},
    {"--since", CommandLineOnly, "DATE",
     "only rows measured on DATE (YYYY-MM-DD) or later: inclusive",
     [](CliOptions& o, const std::string& v) { return (o.since = isoDateDays(v)).has_value(); },
     "a date YYYY-MM-DD"},
    {"--until", CommandLineOnly, "DATE",
     "only rows measured on DATE (YYYY-MM-DD) or earlier: inclusive,\n"
     "the whole day; with --since or --until rows without a date are left out",
     [](CliOptions& o, const std::string& v) {
         // The end is stored as the day after, an exclusive bound, so that times during the last
         // day still count. "--until 2026-11-30" stores the day number of 2026-12-01, and a row of
         // 30 November at 18:00 lies below it.
         o.before = isoDateDays(v);
         if (!o.before)
             return false;
         *o.before += 1;
         return true;
     },
     "a date YYYY-MM-DD"},
    {"--summary", CommandLineOnly, nullptr,
     "the drift of OnCount/Beam and Offset in time order: segment\n"
     "statistics, control limits and breaks; a table on standard error,\n"
     "with --format json a \"summary\" member of the document",
     setSwitch<&CliOptions::summary>},
    {"--break", CommandLineOnly, "DATE[=NOTE]",
     "start a new drift segment with the rows of DATE (YYYY-MM-DD: a\n"
     "detector replaced, a crystal changed), NOTE saying why on the charts\n"
     "and in the statistics; may be given more than once",
     [](CliOptions& o, const std::string& v) {
         // Each use adds a break, unlike the other options with a value, where a later use
         // replaces the earlier one. The breaks stay in the order given.
         const std::optional<drift::GivenBreak> given = drift::readGivenBreak(v);
         if (given)
             o.breaks.push_back(*given);
         return given.has_value();
     },
     "a date YYYY-MM-DD or DATE=NOTE, the note on one line", false},
    {"--per-session", CommandLineOnly, nullptr,
     "one drift point per session for --summary and --plot: the mean\n"
     "of its rows (those of one day in one run database), where they\n"
     "agree better than the sessions do; default: one point per row",
     setSwitch<&CliOptions::perSession>},
    {"--plot", CommandLineOnly, "FILE",
     "write the drift charts (OnCount/Beam with its limits, Offset) to\n"
     "FILE.png or FILE.svg; needs no display",
     [](CliOptions& o, const std::string& v) {
         return setOutputFile(o.plot, v, {".png", ".svg"});
     },
     "a file name ending in .png or .svg", false},
    {"--survey", CommandLineOnly, nullptr,
     "every standard at once: one pass over the databases groups every\n"
     "standard's rows into the series one search each would find, and\n"
     "judges each series' drift (out, warn, unknown, too-few, ok); a table\n"
     "most worrying first, or --format csv|json (json: with each series' rows)",
     setSwitch<&CliOptions::survey>},
    {"--min-rows", CommandLineOnly, "N", "survey: list only the series with at least N report rows",
     [](CliOptions& o, const std::string& v) { return (o.minRows = minRowsValue(v)).has_value(); },
     "a whole number from 0"},
    {"--status", CommandLineOnly, "LIST",
     "survey: list only the series of these statuses, comma-separated\n"
     "(out,warn,unknown,too-few,ok)",
     setText<&CliOptions::statuses>, nullptr, false},
    {"--warn-slope", CommandLineOnly, "PERCENT_PER_MONTH",
     "survey: a series warns when its last segment's slope is steeper\n"
     "than this, in % of its mean per month; default: 1",
     [](CliOptions& o, const std::string& v) {
         return (o.warnSlope = slopeThresholdValue(v)).has_value();
     },
     "a number of percent per month above 0"},
    {"--report", CommandLineOnly, "FILE",
     "survey: write the QC report to FILE.pdf: what was surveyed and how,\n"
     "the series most worrying first, then a page per series with its\n"
     "drift charts, statistics, breaks and the rows beyond its limits",
     [](CliOptions& o, const std::string& v) { return setOutputFile(o.report, v, {".pdf"}); },
     "a file name ending in .pdf", false},
    {"--paper", CommandLineOnly, "a4|letter",
     "the report's paper; default: the locale's (LC_PAPER)",
     [](CliOptions& o, const std::string& v) {
         // Read into a local first, so an unknown name leaves the option unset. Being optional,
         // the setting also tells checkSurveyCombination whether --paper was given at all.
         qcreport::Paper paper;
         if (!qcreport::readPaper(v, paper))
             return false;
         o.paper = paper;
         return true;
     }},
    {"--report-series", CommandLineOnly, "LIST",
     "the report's pages only for the series of these statuses,\n"
     "comma-separated (out,warn,unknown,too-few,ok); default: every series\n"
     "listed, out and warn first",
     setText<&CliOptions::reportSeries>, nullptr, false},
    {"--quiet", CommandLineOnly, nullptr,
     "no start-up log, progress or information messages; the closing\n"
     "line only when the output is incomplete",
     setSwitch<&CliOptions::quiet>},
    {"--jobs", Both, "N",
     "read N databases at once, each in a reader process of its own;\n"
     "default: one per core",
     [](CliOptions& o, const std::string& v) {
         // Stored only when valid, so the cast to unsigned does not meet a missing number.
         const auto jobs = jobsValue(v);
         if (jobs)
             o.jobs = static_cast<unsigned>(*jobs);
         return jobs.has_value();
     },
     "a whole number from 1 to 256"},
    {"--index", Both, "FILE",
     "the index of the databases read before: a search reads only the\n"
     "new and changed ones; default: $XDG_CACHE_HOME/varnex/index.sqlite,\n"
     "else ~/.cache/varnex/index.sqlite",
     [](CliOptions& o, const std::string& v) {
         // Made absolute for the same reason as the output files: a relative name would point
         // elsewhere once the working directory changes.
         o.indexFile = absolute(v);
         return true;
     },
     nullptr, false},
    {"--no-index", Both, nullptr, "read every database, without the index",
     setSwitch<&CliOptions::noIndex>},
    {"--index-info", CommandLineOnly, nullptr,
     "print the index's file, databases, rows and size, then stop",
     setSwitch<&CliOptions::indexInfo>},
    {"--help", Both, nullptr, "show this help and exit", setSwitch<&CliOptions::help>, nullptr,
     true, "-h"},
    {"--version", Both, nullptr, "show the version and exit", setSwitch<&CliOptions::version>},
};

// The examples of --help: the front end, what follows the program's name, and what it does.
struct Example {
    // Decides whose help shows the example; cliHelpText skips those of the other front end.
    FrontEnd frontEnd;
    const char* arguments;
    // Printed after six spaces of indent. A text that runs over one line carries its own line feed
    // and the same six spaces.
    const char* what;
};
constexpr Example kExamples[] = {
    {FrontEnd::CommandLine, "--list",
     "the spectrometers, crystals, x-ray lines and default voltage to choose from"},
    {FrontEnd::CommandLine, "--recurse --quiet | awk -F'\\t' 'NR > 1 { print $1, $8 }'",
     "the date and OnCount/Beam of every report line"},
    {FrontEnd::CommandLine,
     "--element Fe --spectrometer 2 --crystal LIF --standard 26 --recurse --format csv "
     "--sort time > fe.csv",
     "iron's standard 26 on spectrometer 2 as CSV, in time order"},
    {FrontEnd::CommandLine,
     "--recurse --summary --break 2026-02-16=\"detector replaced\" --plot drift.png > report.txt",
     "the report; its drift statistics, cut at a detector change, on standard\n      error and as "
     "charts in drift.png"},
    {FrontEnd::CommandLine, "--survey --recurse --status out,warn",
     "every standard's series at once, in one pass: those out of control or\n      warning, "
     "most worrying first"},
    {FrontEnd::CommandLine,
     "--survey --recurse --since 2026-11-01 --until 2026-11-30 --report qc-2026-11.pdf",
     "November's QC report: every standard's series, out and warn first, each\n      with "
     "its drift charts, statistics, breaks and rows beyond the limits"},
    {FrontEnd::Desktop, "--element Fe --spectrometer 2 --crystal LIF --standard 26 --recurse",
     "the main window set for iron's standard 26 on spectrometer 2, sub-directories\n      "
     "included: press Search"},
};

// The command line takes every option; the desktop takes those marked Both.
bool takes(FrontEnd frontEnd, const OptionSpec& spec) {
    return spec.takenBy == Both || frontEnd == FrontEnd::CommandLine;
}

// Names must match in full, so an abbreviation such as "--rec" is unknown. The pointer leads into
// the static table and stays valid to the program's end; nullptr means no such option.
const OptionSpec* findOption(const std::string& name) {
    for (const OptionSpec& spec : kOptions)
        if (name == spec.name || (spec.shortName && name == spec.shortName))
            return &spec;
    return nullptr;
}

// A next argument that a user meant as an option, not as a value: "--recurse"
// or "-h", but not a negative number.
bool looksLikeOption(const std::string& arg) {
    // A lone "-" is too short to count as an option, and "-5" and "-.5" pass as numbers, so all
    // three can be values. Any other value that begins with a dash has to be joined with "=", as
    // in "--element=-x".
    return arg.size() >= 2 && arg[0] == '-' &&
           !(std::isdigit(static_cast<unsigned char>(arg[1])) || arg[1] == '.');
}

// The survey looks at every standard: the options that choose one search,
// or act on one search's rows, do not go with it; its own need it.
std::string checkSurveyCombination(const CliOptions& o) {
    // Returns the first conflict, or an empty text when there is none. Within each list below, the
    // order of the entries decides which option is named when several conflict.
    if (!o.survey) {
        // What counts is whether an option was given, not what it holds: "--warn-slope 1" is
        // refused without --survey although 1 is the default.
        const std::pair<bool, const char*> surveyOnly[] = {
            {o.minRows.has_value(), "--min-rows"},
            {o.statuses.has_value(), "--status"},
            {o.warnSlope.has_value(), "--warn-slope"},
            {!o.report.empty(), "--report"}};
        for (const auto& [given, name] : surveyOnly)
            if (given)
                return std::string("option '") + name + "' acts on the survey: add --survey";
    }
    // This check runs with and without --survey. "--paper a4" alone is told to add --report, and
    // after that "--report" without "--survey" is caught by the list above.
    if (o.report.empty()) {
        const std::pair<bool, const char*> reportOnly[] = {
            {o.paper.has_value(), "--paper"}, {o.reportSeries.has_value(), "--report-series"}};
        for (const auto& [given, name] : reportOnly)
            if (given)
                return std::string("option '") + name + "' shapes the report: add --report";
    }
    if (!o.survey)
        return {};
    // The options of one search. Those held as text or as a setting count as given when they
    // differ from their unset state: a plot name that is not empty, or the order by time.
    const std::pair<bool, const char*> oneSearch[] = {
        {o.element.has_value(), "--element"},
        {o.spectrometer.has_value(), "--spectrometer"},
        {o.xray.has_value(), "--xray"},
        {o.crystal.has_value(), "--crystal"},
        {o.kev.has_value(), "--kev"},
        {o.standard.has_value(), "--standard"},
        {o.summary, "--summary"},
        {!o.plot.empty(), "--plot"},
        {o.order == RowOrder::Time, "--sort"},
        {o.list, "--list"}};
    for (const auto& [given, name] : oneSearch)
        if (given)
            return std::string("option '") + name +
                   "' belongs to one search; --survey looks at every standard: leave it out";
    return {};
}

// Problems of options that are each valid alone.
std::string checkCombination(const CliOptions& o) {
    // The message names --index when both index options were given, as indexFile is tested first.
    if (o.noIndex && (o.indexFile || o.indexInfo))
        return std::string("option '--no-index' leaves out the index that '") +
               (o.indexFile ? "--index" : "--index-info") + "' names: leave one out";
    // This comes before the survey's checks. "--survey --sort time --format csv" passes here and
    // is then refused by checkSurveyCombination, because --sort belongs to one search.
    if (o.order == RowOrder::Time && o.format == OutputFormat::Report)
        return "option '--sort' orders csv and json rows; the report keeps the search's order: "
               "add --format csv or --format json";
    // Three outputs use the drift segments, so any one of them gives --break and --per-session
    // something to act on.
    const bool charted = o.summary || !o.plot.empty() || !o.report.empty();
    if (!o.breaks.empty() && !charted)
        return "option '--break' cuts the drift segments of --summary, --plot and --report: add "
               "one of them";
    if (o.perSession && !charted)
        return "option '--per-session' averages the sessions of --summary, --plot and --report: "
               "add one of them";
    // The later bound is exclusive, hence the test for equality too. Since 10 November until 9
    // November gives 10 and 10 and is refused; the same day for both gives 10 and 11 and selects
    // that one day.
    if (o.since && o.before && *o.since >= *o.before)
        return "option '--since' names a later day than '--until'";
    return checkSurveyCombination(o);
}

} // namespace

// Walks the arguments once, from left to right. An option's value is either joined to it with "="
// or is the next argument, which is then consumed by moving the index on. Options that the front
// end does not take are collected in ignored instead of being errors, so a desktop start can go on
// without them.
CliParse parseCliOptions(std::span<const std::string> args, FrontEnd frontEnd) {
    CliParse result;
    // Keeps the first problem; later ones are dropped. The walk still continues, so a "--help"
    // after a mistyped option is set in the options all the same.
    const auto error = [&result](std::string text) {
        if (result.error.empty())
            result.error = std::move(text);
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The first "=" divides name and value, and later ones belong to the value:
        // "--break=2026-02-16=new crystal" gives "--break" and "2026-02-16=new crystal". Only long
        // options are divided, so "-h=x" is looked up whole and is unknown.
        const std::size_t equals = arg.find('=');
        const bool joined = arg.rfind("--", 0) == 0 && equals != std::string::npos;
        const std::string name = joined ? arg.substr(0, equals) : arg;
        const OptionSpec* spec = findOption(name);
        if (!spec) {
            // A dash at the front makes it a mistyped option; anything else is a stray word,
            // quoted whole as typed.
            error(arg.rfind('-', 0) == 0 ? "unknown option '" + name + "'"
                                         : "unexpected argument '" + arg + "'");
            continue;
        }
        if (!takes(frontEnd, *spec)) {
            // Passed over with its value, whatever that is.
            if (std::find(result.ignored.begin(), result.ignored.end(), name) ==
                result.ignored.end())
                result.ignored.push_back(name);
            // Without this step the desktop would take the "csv" of "--format csv" for an
            // unexpected argument. In "--format --recurse" the next argument is an option in its
            // own right and is left for the next turn.
            if (spec->valueName && !joined && i + 1 < args.size() && !looksLikeOption(args[i + 1]))
                ++i;
            continue;
        }
        if (!spec->valueName) {
            if (joined)
                error("option '" + name + "' takes no value");
            else
                spec->apply(result.options, {});
            continue;
        }
        std::string value;
        if (joined) {
            // A joined value is taken whatever it looks like, even empty or with a dash at the
            // front.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !looksLikeOption(args[i + 1])) {
            // Moves the index too, so that the loop does not read the value again as an argument.
            value = args[++i];
        } else {
            // The next argument is not consumed. In "--dir --recurse" the error names --dir, and
            // --recurse is then parsed as usual.
            error("option '" + name + "' needs a value");
            continue;
        }
        // The empty value is caught before apply, so the path options do not turn it into a
        // directory name. Otherwise apply both checks and stores; when it refuses, the message
        // says what would be accepted, or the value's name from the help if the entry has no such
        // text.
        if (value.empty() && !spec->emptyAllowed)
            error("option '" + name + "' needs a value");
        else if (!spec->apply(result.options, value))
            error(std::string("option '")
                      .append(name)
                      .append("' takes ")
                      .append(spec->accepts ? spec->accepts : spec->valueName)
                      .append(", not '")
                      .append(value)
                      .append("'"));
    }
    // Combinations are checked only when each option was valid alone, since a refused value may
    // have left its setting changed or unset and would lead to a misleading second message.
    if (result.error.empty())
        result.error = checkCombination(result.options);
    return result;
}

namespace {

// The lines are broken by hand and printed as they stand, without the indent that the options'
// help gets.
std::string helpIntroduction(FrontEnd frontEnd) {
    if (frontEnd == FrontEnd::Desktop)
        return "Opens the main window of the search of the Kestrum suite's run databases for the\n"
               "on-peak counts of one standard. After the start-up (KESTRUM.INI and the\n"
               "instrument data files) the options set the search boxes as if typed there:\n"
               "press Search. varnex-cli's other options (its output, --list, --startup-only)\n"
               "are its own: this program names on standard error those it is given and\n"
               "starts without them. An option given twice counts as given last.\n";
    return "Loads the Kestrum suite's configuration (KESTRUM.INI and the instrument data files)\n"
           "and searches the run databases below a directory for the on-peak counts of one\n"
           "standard. Standard output holds the search's output alone; standard error the\n"
           "start-up log (report format only), the program's messages as \"[icon] Title: text\"\n"
           "(Title names the routine that speaks: VarnexSave checks the search conditions,\n"
           "VarnexSearch runs the search), a progress line on a terminal and one closing line.\n"
           "Without search options the search the Search button runs after start-up runs.\n"
           "The search conditions are applied in the order listed here; an option given\n"
           "twice counts as given last.\n";
}

// Plain text with no link to the code that returns these statuses, so a change there has to be
// made here as well.
std::string helpExitStatus(FrontEnd frontEnd) {
    if (frontEnd == FrontEnd::Desktop)
        return "  0    the main window was closed (or --help, --version)\n"
               "  2    usage error\n"
               "  3    the start-up ended the program (or did not complete), or Varnex\n"
               "       already runs\n"
               "  4    --help or --version could not be written to standard output\n";
    return "  0    the search completed (or --startup-only, --list, --help, --version)\n"
           "  1    the search was refused or stopped by a failure, or a directory could\n"
           "       not be read (as find says it: the rows found are all written)\n"
           "  2    usage error\n"
           "  3    the start-up ended the program (or did not complete)\n"
           "  4    standard output could not be written (a full disk, standard output\n"
           "       closed), or the --plot or --report file (--report: before the survey\n"
           "       when its directory refuses it)\n"
           "  130  interrupted (Ctrl-C): the search stopped after the database being read\n"
           "       (at once if its reader hangs); the output is incomplete (JSON:\n"
           "       \"complete\": false); 143 and 129 the same for SIGTERM and SIGHUP\n"
           "  141  standard output is a pipe whose reader went away (head, say): the program\n"
           "       ends at once, as any filter does (SIGPIPE)\n";
}

} // namespace

// Builds the whole text in memory and returns it, so that writing it, and noticing a failed write,
// is the caller's part. Options and examples are filtered by front end, while the order is that of
// the tables.
std::string cliHelpText(const std::string& programName, FrontEnd frontEnd) {
    // The column where the help of each option starts, counted from 0. "  --program-dir DIR" has
    // 19 characters and gets 11 spaces. "  --warn-slope PERCENT_PER_MONTH" has 32, so its help
    // begins on the next line.
    constexpr std::size_t kHelpColumn = 30;
    std::ostringstream text;
    text << "Usage: " << programName << " [OPTION]...\n"
         << helpIntroduction(frontEnd) << "\nOptions:\n";
    for (const OptionSpec& spec : kOptions) {
        if (!takes(frontEnd, spec))
            continue;
        std::string head = std::string("  ") + spec.name;
        if (spec.shortName)
            head += std::string(", ") + spec.shortName;
        if (spec.valueName)
            head += std::string(" ") + spec.valueName;
        text << head;
        // The comparison is strict, so at least one space separates the option from its help; a
        // head of exactly 30 characters moves the help to the next line.
        if (head.size() < kHelpColumn)
            text << std::string(kHelpColumn - head.size(), ' ');
        else
            text << "\n" << std::string(kHelpColumn, ' ');
        // Each line feed inside the help is followed by the indent, which keeps later lines under
        // the first. The texts must therefore not end in a line feed, or a line of mere spaces
        // would follow.
        for (const char* c = spec.help; *c; ++c)
            text << *c << (*c == '\n' ? std::string(kHelpColumn, ' ') : std::string());
        text << "\n";
    }
    text << "\nExamples:\n";
    for (const Example& example : kExamples)
        if (example.frontEnd == frontEnd)
            text << "  " << programName << " " << example.arguments << "\n      " << example.what
                 << "\n";
    text << "\nExit status:\n" << helpExitStatus(frontEnd);
    return text.str();
}

std::string cliVersionText(const std::string& programName) {
    return programName + " " + std::string(kVersionText) + "\n";
}

void printUsageError(std::ostream& err, const std::string& programName,
                     const std::string& problem) {
    // The problem may quote an argument as typed: nothing of it acts on the terminal.
    err << programName << ": " << escapedControls(problem) << "\nTry '" << programName
        << " --help' for more information.\n";
}

} // namespace varnex::cli
