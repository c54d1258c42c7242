#include "commandline/CliOptions.h"
#include "commandline/OptionValues.h"
#include "commandline/SearchOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace varnex::cli {
namespace {

CliParse parse(std::vector<std::string> args) {
    return parseCliOptions(args);
}

TEST(CliOptions, ReadsEveryOption) {
    const CliParse r = parse({"--xray",
                              "ka",
                              "--element",
                              "Si",
                              "--spectrometer",
                              "1 ",
                              "--crystal=tap",
                              "--kev",
                              "15",
                              "--standard",
                              "14",
                              "--dir",
                              "/data/runs",
                              "--recurse",
                              "--no-follow",
                              "--no-deadtime",
                              "--format",
                              "json",
                              "--program-dir",
                              "/opt/suite",
                              "--startup-only",
                              "--list",
                              "--sort",
                              "time",
                              "--since",
                              "2025-01-01",
                              "--until",
                              "2025-01-31",
                              "--quiet"});
    ASSERT_EQ(r.error, "");
    const CliOptions& o = r.options;
    EXPECT_EQ(o.programDirectory, "/opt/suite");
    EXPECT_TRUE(o.startupOnly);
    EXPECT_TRUE(o.list);
    EXPECT_EQ(o.element, "Si");
    EXPECT_EQ(o.spectrometer, "1 ") << "texts are kept as typed";
    EXPECT_EQ(o.xray, "ka");
    EXPECT_EQ(o.crystal, "tap");
    EXPECT_EQ(o.kev, "15");
    EXPECT_EQ(o.standard, "14");
    EXPECT_EQ(o.directory, "/data/runs");
    EXPECT_TRUE(o.recurse);
    EXPECT_TRUE(o.noFollow);
    EXPECT_TRUE(o.noDeadtime);
    EXPECT_EQ(o.format, OutputFormat::Json);
    EXPECT_EQ(o.order, RowOrder::Time);
    EXPECT_EQ(o.since, isoDateDays("2025-01-01"));
    EXPECT_EQ(o.before, isoDateDays("2025-02-01")) << "--until takes in the whole day";
    EXPECT_TRUE(o.quiet);
    EXPECT_FALSE(o.help || o.version);
}

TEST(CliOptions, DefaultsLeaveEverythingUnset) {
    const CliParse r = parse({});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.programDirectory, "");
    EXPECT_FALSE(r.options.element.has_value());
    EXPECT_FALSE(r.options.directory.has_value());
    EXPECT_FALSE(r.options.since || r.options.before);
    EXPECT_EQ(r.options.format, OutputFormat::Report);
    EXPECT_EQ(r.options.order, RowOrder::Search);
    EXPECT_FALSE(r.options.startupOnly || r.options.recurse || r.options.noFollow ||
                 r.options.noDeadtime || r.options.quiet || r.options.list);
}

TEST(CliOptions, RelativeDirectoriesAreTakenFromTheStartingDirectory) {
    const CliParse r = parse({"--dir", "runs", "--program-dir", "suite/"});
    EXPECT_EQ(r.options.directory, (fs::current_path() / "runs").string());
    EXPECT_EQ(r.options.programDirectory, (fs::current_path() / "suite/").string());
}

TEST(CliOptions, AnOptionGivenTwiceCountsAsGivenLast) {
    const CliParse r = parse({"--kev", "15", "--element", "Si", "--format", "csv", "--kev=20",
                              "--element", "Fe", "--format", "json", "--recurse", "--recurse"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.kev, "20");
    EXPECT_EQ(r.options.element, "Fe");
    EXPECT_EQ(r.options.format, OutputFormat::Json);
    EXPECT_TRUE(r.options.recurse);
}

TEST(CliOptions, AValueMayBeEmptyOrNegativeButNotAnOption) {
    CliParse r = parse({"--element", "", "--xray", "-5"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.element, "") << "an empty box is the installation check's to refuse";
    EXPECT_EQ(r.options.xray, "-5");

    r = parse({"--element", "--recurse"});
    EXPECT_EQ(r.error, "option '--element' needs a value");
    EXPECT_FALSE(r.options.element.has_value());
    EXPECT_EQ(parse({"--crystal", "-h"}).error, "option '--crystal' needs a value");
    EXPECT_EQ(parse({"--element=--recurse"}).options.element, "--recurse")
        << "a value joined with '=' is the user's choice";
}

TEST(CliOptions, NumbersAreCheckedWhereTheyAreGiven) {
    const std::string kev = "' takes a number of kilovolts from 1 to 100, not '";
    const std::string standard = "' takes a whole number from 1 to 32767, not '";
    struct Case {
        std::string option;
        std::string value;
        bool accepted;
    };
    const Case cases[] = {
        {"--kev", "15", true},      {"--kev", " 15 ", true},        {"--kev", "+12.5", true},
        {"--kev", "1e1", true},     {"--kev", "1", true},           {"--kev", "100", true},
        {"--kev", "abc", false},    {"--kev", "15,5", false},       {"--kev", "15 kV", false},
        {"--kev", "0.5", false},    {"--kev", "100.5", false},      {"--kev", "-15", false},
        {"--kev", "inf", false},    {"--kev", "nan", false},        {"--kev", "&H10", false},
        {"--kev", "", false},       {"--standard", "14", true},     {"--standard", "32767", true},
        {"--standard", "+7", true}, {"--standard", "14.5", false},  {"--standard", "abc", false},
        {"--standard", "0", false}, {"--standard", "99999", false}, {"--standard", "14x", false},
        {"--standard", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option + " '" + c.value + "'");
        const CliParse r = parse({c.option, c.value});
        if (c.accepted)
            EXPECT_EQ(r.error, "");
        else
            EXPECT_EQ(r.error, "option '" + c.option + (c.option == "--kev" ? kev : standard) +
                                   c.value + "'");
    }
}

TEST(CliOptions, RefusesWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"runs"}, "unexpected argument 'runs'"},
        {{"--element"}, "option '--element' needs a value"},
        {{"--program-dir", ""}, "option '--program-dir' needs a value"},
        {{"--dir="}, "option '--dir' needs a value"},
        {{"--format", "xml"}, "option '--format' takes report|csv|json, not 'xml'"},
        {{"--sort", "size", "--format", "csv"}, "option '--sort' takes time, not 'size'"},
        {{"--since", "2025-13-01"}, "option '--since' takes a date YYYY-MM-DD, not '2025-13-01'"},
        {{"--until", "2023-02-29"}, "option '--until' takes a date YYYY-MM-DD, not '2023-02-29'"},
        {{"--until", "yesterday"}, "option '--until' takes a date YYYY-MM-DD, not 'yesterday'"},
        {{"--recurse=yes"}, "option '--recurse' takes no value"},
        {{"--sort", "time"},
         "option '--sort' orders csv and json rows; the report keeps the search's order: add "
         "--format csv or --format json"},
        {{"--since", "2025-02-01", "--until", "2025-01-31"},
         "option '--since' names a later day than '--until'"},
        {{"--bogus", "--element"}, "unknown option '--bogus'"}, // the first error is told
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(parse(c.args).error, c.error);
    }
    EXPECT_EQ(parse({"--since", "2025-01-31", "--until", "2025-01-31"}).error, "")
        << "one day, both bounds inclusive";
}

// --break DATE[=NOTE], as a shell passes it on: the note after the first '='.
TEST(CliOptions, BreakWithANote) {
    const double day = *isoDateDays("2026-02-16");
    struct Case {
        std::vector<std::string> args;
        drift::GivenBreak given;
    };
    const Case cases[] = {
        {{"--break", "2026-02-16"}, {day, ""}},
        {{"--break", "2026-02-16=detector replaced"}, {day, "detector replaced"}},
        {{"--break=2026-02-16=detector replaced"}, {day, "detector replaced"}},
        {{"--break", "2026-02-16="}, {day, ""}},
        {{"--break", "2026-02-16=  "}, {day, ""}},
        {{"--break", "2026-02-16= crystal changed "}, {day, "crystal changed"}},
        // Quotes a shell passed on go; those inside the note stay.
        {{"--break", "2026-02-16=\"detector replaced\""}, {day, "detector replaced"}},
        {{"--break", "2026-02-16=the \"B\" detector"}, {day, "the \"B\" detector"}},
        {{"--break", "2026-02-16=a=b, c"}, {day, "a=b, c"}},
        {{"--break", "2026-02-16=σ ≈ 2 %"}, {day, "σ ≈ 2 %"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        args.push_back("--summary");
        const CliParse r = parse(args);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.breaks, std::vector<drift::GivenBreak>{c.given});
    }

    const std::string takes =
        "option '--break' takes a date YYYY-MM-DD or DATE=NOTE, the note on one line, not '";
    const std::pair<std::vector<std::string>, std::string> errors[] = {
        {{"--break", ""}, "option '--break' needs a value"},
        {{"--break="}, "option '--break' needs a value"},
        {{"--break"}, "option '--break' needs a value"},
        {{"--break", "=detector replaced"}, takes + "=detector replaced'"},
        {{"--break", "16.2.2026"}, takes + "16.2.2026'"},
        {{"--break", "2026-02-30=detector replaced"}, takes + "2026-02-30=detector replaced'"},
        {{"--break", " 2026-02-16"}, takes + " 2026-02-16'"},
        {{"--break", "2026-02-16 detector replaced"}, takes + "2026-02-16 detector replaced'"},
        {{"--break", "2026-02-16=two\nlines"}, takes + "2026-02-16=two\nlines'"},
    };
    for (const auto& [args, error] : errors) {
        SCOPED_TRACE(args.back());
        std::vector<std::string> withSummary = args;
        withSummary.push_back("--summary");
        EXPECT_EQ(parse(withSummary).error, error);
    }
}

TEST(CliOptions, DriftOptions) {
    const CliParse r =
        parse({"--summary", "--break", "2026-02-16", "--plot", "drift.PNG", "--break=2025-09-15"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.summary);
    EXPECT_EQ(r.options.breaks, (std::vector<drift::GivenBreak>{{*isoDateDays("2026-02-16"), ""},
                                                                {*isoDateDays("2025-09-15"), ""}}))
        << "every --break counts, in the order given";
    EXPECT_EQ(r.options.plot, fs::absolute("drift.PNG").string()) << "as given, from here";
    EXPECT_EQ(parse({"--plot", "out/d.svg"}).error, "");

    const std::string plotError = "' takes a file name ending in .png or .svg, not '";
    for (const char* name : {"drift.pdf", "drift", ".png", "png"})
        EXPECT_EQ(parse({"--plot", name}).error, "option '--plot" + plotError + name + "'") << name;
    EXPECT_EQ(parse({"--break", "2026-02-16"}).error,
              "option '--break' cuts the drift segments of --summary, --plot and --report: add one "
              "of them");
    EXPECT_FALSE(r.options.perSession) << "one point per row unless asked";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--per-session", "--summary"},
          {"--plot", "a.svg", "--per-session"}})
        EXPECT_TRUE(parse(args).options.perSession && parse(args).error.empty()) << args[0];
    EXPECT_EQ(parse({"--per-session"}).error,
              "option '--per-session' averages the sessions of --summary, --plot and --report: add "
              "one of them");
    EXPECT_EQ(parse({"--summary", "--per-session=yes"}).error,
              "option '--per-session' takes no value");
}

TEST(CliOptions, HelpAndVersionAreAsked) {
    EXPECT_TRUE(parse({"-h"}).options.help);
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"--version"}).options.version);
    EXPECT_EQ(cliVersionText("varnex-cli"), "varnex-cli 6.09\n");
}

TEST(CliHelp, DescribesEveryOptionInTheOrderTheSearchAppliesThem) {
    const std::string help = cliHelpText("varnex-cli");
    EXPECT_EQ(help.find("Usage: varnex-cli [OPTION]..."), 0u);
    std::size_t previous = 0;
    for (const char* option : {"--program-dir DIR",
                               "--startup-only",
                               "--list",
                               "--element SYM",
                               "--spectrometer LABEL",
                               "--xray LINE",
                               "--crystal NAME",
                               "--kev KV",
                               "--standard N",
                               "--dir DIR",
                               "--recurse",
                               "--no-deadtime",
                               "--format report|csv|json",
                               "--sort time",
                               "--since DATE",
                               "--until DATE",
                               "--summary",
                               "--break DATE",
                               "--per-session",
                               "--plot FILE",
                               "--quiet",
                               "--help, -h",
                               "--version",
                               "Examples:",
                               "Exit status:"}) {
        const std::size_t at = help.find(std::string("  ") + option);
        const std::size_t heading = help.find(std::string("\n") + option);
        ASSERT_TRUE(at != std::string::npos || heading != std::string::npos) << option;
        EXPECT_GT(std::min(at, heading), previous) << option;
        previous = std::min(at, heading);
    }
    for (const char* part : {"default: the user data directory", "default: 14", "default: report",
                             "inclusive", "holds every row in memory", "\n  4    ", "\n  130  "})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

TEST(CliOptions, TheIndexIsTheCachesUnlessNamedOrLeftOut) {
    const auto chosen = [](std::vector<std::string> args) {
        const CliParse p = parse(std::move(args));
        EXPECT_EQ(p.error, "");
        return indexChoice(p.options);
    };
    EXPECT_TRUE(chosen({}).use);
    EXPECT_EQ(chosen({}).file, index::defaultIndexFile());
    const index::IndexChoice named = chosen({"--index", "cache/runs.sqlite"});
    EXPECT_TRUE(named.use);
    EXPECT_EQ(named.file, (std::filesystem::current_path() / "cache/runs.sqlite").string());
    EXPECT_FALSE(chosen({"--no-index"}).use);
    EXPECT_EQ(parse({"--no-index", "--index", "x.sqlite"}).error,
              "option '--no-index' leaves out the index that '--index' names: leave one out");
    EXPECT_EQ(parse({"--index-info", "--no-index"}).error,
              "option '--no-index' leaves out the index that '--index-info' names: leave one "
              "out");
}

TEST(CliOptions, JobsTakesAWholeNumberOfReaders) {
    EXPECT_EQ(parse({}).options.jobs, std::nullopt);
    EXPECT_EQ(parse({"--jobs", "2"}).options.jobs, 2u);
    EXPECT_EQ(parse({"--jobs=256"}).options.jobs, 256u);
    for (const char* refused : {"0", "257", "1.5", "two", ""})
        EXPECT_EQ(parse({"--jobs", refused}).error,
                  std::string("option '--jobs' takes a whole number from 1 to 256, not '") +
                      refused + "'");
    EXPECT_NE(cliHelpText("varnex-cli").find("  --jobs N"), std::string::npos);
}

} // namespace
} // namespace varnex::cli

namespace varnex::cli {
namespace {

// The option names --help lists, in its order.
std::vector<std::string> helpOptions(FrontEnd frontEnd) {
    std::vector<std::string> names;
    std::istringstream in(cliHelpText("varnex", frontEnd));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("  --", 0) == 0)
            names.push_back(line.substr(2, line.find_first_of(" ,", 2) - 2));
    return names;
}

TEST(FrontEnds, TheDesktopTakesTheOptionsItAppliesAndHelpListsThem) {
    const std::vector<std::string> desktop{
        "--program-dir", "--element",  "--spectrometer", "--xray",      "--crystal",     "--kev",
        "--standard",    "--dir",      "--recurse",      "--no-follow", "--no-deadtime", "--jobs",
        "--index",       "--no-index", "--help",         "--version"};
    const std::vector<std::string> commandLineOnly{
        "--startup-only", "--list",          "--format", "--sort",        "--since",
        "--until",        "--summary",       "--break",  "--per-session", "--plot",
        "--survey",       "--min-rows",      "--status", "--warn-slope",  "--report",
        "--paper",        "--report-series", "--quiet",  "--index-info"};
    EXPECT_EQ(helpOptions(FrontEnd::Desktop), desktop);
    const std::vector<std::string> all = helpOptions(FrontEnd::CommandLine);
    EXPECT_EQ(all.size(), desktop.size() + commandLineOnly.size());
    // The parser agrees with the help: what the desktop's help leaves out, it ignores.
    for (const std::string& option : all) {
        const bool taken = std::find(desktop.begin(), desktop.end(), option) != desktop.end();
        EXPECT_NE(taken, std::find(commandLineOnly.begin(), commandLineOnly.end(), option) !=
                             commandLineOnly.end())
            << option;
        const std::vector<std::string> args{option};
        const CliParse onDesktop = parseCliOptions(args, FrontEnd::Desktop);
        EXPECT_EQ(onDesktop.ignored,
                  taken ? std::vector<std::string>{} : std::vector<std::string>{option})
            << option;
        EXPECT_TRUE(parseCliOptions(args).ignored.empty()) << option;
    }
    const std::string desktopHelp = cliHelpText("varnex", FrontEnd::Desktop);
    EXPECT_EQ(desktopHelp.find("Usage: varnex [OPTION]...\n"), 0u);
    EXPECT_NE(desktopHelp.find("\n  varnex --element Fe"), std::string::npos);
    for (const char* cliOnly : {"\n  130  ", "varnex --list", "> fe.csv"})
        EXPECT_EQ(desktopHelp.find(cliOnly), std::string::npos) << cliOnly;
}

TEST(FrontEnds, TheDesktopPassesOverCommandLineOptionsWithTheirValues) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> ignored;
        std::optional<std::string> kev;
        bool recurse;
    };
    const std::vector<Case> cases{
        {{"--format", "csv", "--kev", "20"}, {"--format"}, "20", false},
        // Values the command line would refuse, alone or together, are not read.
        {{"--format", "xml", "--sort", "time"}, {"--format", "--sort"}, std::nullopt, false},
        {{"--plot", "drift.txt", "--break", "2026-13-40"},
         {"--plot", "--break"},
         std::nullopt,
         false},
        // Each named once, in the order first given; joined values go with them.
        {{"--summary", "--plot=a.png", "--summary", "--kev=15", "--plot", "b.svg"},
         {"--summary", "--plot"},
         "15",
         false},
        // A next option is no value: it is read for itself.
        {{"--since", "--recurse", "--until"}, {"--since", "--until"}, std::nullopt, true},
        {{"--quiet", "--list", "--startup-only", "--recurse"},
         {"--quiet", "--list", "--startup-only"},
         std::nullopt,
         true},
        {{"--recurse", "--jobs", "2", "--no-follow"}, {}, std::nullopt, true},
    };
    for (const Case& k : cases) {
        const std::string name = k.args.front();
        const CliParse r = parseCliOptions(k.args, FrontEnd::Desktop);
        EXPECT_EQ(r.error, "") << name;
        EXPECT_EQ(r.ignored, k.ignored) << name;
        EXPECT_EQ(r.options.kev, k.kev) << name;
        EXPECT_EQ(r.options.recurse, k.recurse) << name;
        EXPECT_EQ(r.options.format, OutputFormat::Report) << name;
        EXPECT_TRUE(r.options.plot.empty()) << name;
        EXPECT_FALSE(r.options.summary || r.options.quiet || r.options.list) << name;
    }
    // What neither front end takes is still a usage error.
    EXPECT_EQ(
        parseCliOptions(std::vector<std::string>{"--format", "csv", "--bogus"}, FrontEnd::Desktop)
            .error,
        "unknown option '--bogus'");
}

} // namespace
} // namespace varnex::cli
