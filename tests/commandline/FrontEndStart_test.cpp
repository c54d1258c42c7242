/*
 * Calls startFrontEnd with argument lists built in the test and checks why it stopped, the exit
 * status, both output streams and the start request. Started makes the call in its constructor and
 * keeps the streams and the result for the checks that follow. The program directory comes from
 * the option or from an environment variable, so a ProgramDirectoryVariable has to be alive before
 * the Started that should see it.
 */
#include "commandline/FrontEndStart.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace varnex::cli {
namespace {

using Stop = FrontEndStart::Stop;

// The desktop's startFrontEnd on "/opt/suite/varnex" followed by args.
struct Started {
    // args is taken by value because the program name is put in front of it. That insert has to
    // come before the pointers are collected, since it may move the strings they point into.
    explicit Started(std::vector<std::string> args, FrontEnd frontEnd = FrontEnd::Desktop) {
        args.insert(args.begin(), "/opt/suite/varnex");
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        // Closes the array as main's argv is closed. The count passed on is args.size(), which
        // leaves this null out.
        argv.push_back(nullptr);
        start = startFrontEnd(frontEnd, static_cast<int>(args.size()), argv.data(), out, err);
    }
    // The streams are members so that they are constructed before the body passes them on and can
    // still be read after the call.
    std::ostringstream out, err;
    FrontEndStart start;
};

// Names the program directory through the environment while it lives.
struct ProgramDirectoryVariable {
    // The final 1 replaces a value that is already set. The destructor removes the variable
    // altogether, so two of these objects must not be alive at the same time.
    explicit ProgramDirectoryVariable(const std::string& dir) {
        setenv("VARNEX_PROGRAM_DIRECTORY", dir.c_str(), 1);
    }
    ~ProgramDirectoryVariable() { unsetenv("VARNEX_PROGRAM_DIRECTORY"); }
};

TEST(FrontEndStart, EachWayTheCommandLineEndsBeforeStartUpHasItsStatus) {
    test::TempDir root;
    const std::string suite = root.path().string() + "/suite";
    const std::string empty = root.path().string() + "/empty";
    root.write("suite/KESTRUM.INI", "[General]\r\n");
    root.write("empty/notes.txt", "");
    // This directory has no INI file. The case without arguments therefore fails on it, while
    // --help and --version are answered in spite of it and --program-dir with the suite takes
    // precedence over it.
    const ProgramDirectoryVariable variable(empty);

    struct Case {
        std::vector<std::string> args;
        Stop stop;
        int status;
        std::string out, err;
    };
    const std::string usage = "\nTry 'varnex --help' for more information.\n";
    // In the first case --help is answered although an unknown option follows it, so that option
    // causes neither an error text nor a usage status.
    const std::vector<Case> cases{
        {{"--help", "--bogus"},
         Stop::Answered,
         kExitOk,
         cliHelpText("varnex", FrontEnd::Desktop),
         ""},
        {{"--version"}, Stop::Answered, kExitOk, cliVersionText("varnex"), ""},
        {{"--bogus"}, Stop::UsageError, kExitUsage, "", "varnex: unknown option '--bogus'" + usage},
        {{"--program-dir", empty},
         Stop::UsageError,
         kExitUsage,
         "",
         "varnex: option '--program-dir': no KESTRUM.INI in " + empty +
             ": not a program directory of the suite" + usage},
        // The environment's directory is checked as well, but told by each front end its way.
        {{}, Stop::NoProgramDirectory, kExitStartupEnded, "", ""},
        {{"--program-dir", suite, "--kev", "20"}, Stop::None, kExitOk, "", ""},
    };
    for (const Case& k : cases) {
        // The case without arguments has no args[0] to name it by.
        const std::string name = k.args.empty() ? "(none)" : k.args[0];
        Started s(k.args);
        EXPECT_EQ(s.start.stop, k.stop) << name;
        EXPECT_EQ(s.start.exitStatus, k.status) << name;
        EXPECT_EQ(s.out.str(), k.out) << name;
        EXPECT_EQ(s.err.str(), k.err) << name;
        // The usage error is kept in the result as well as written to err. In these cases err
        // holds nothing else, so one expected text serves for both and is empty where there was no
        // usage error.
        EXPECT_EQ(s.start.usageError, k.err) << name;
        EXPECT_EQ(s.start.programName, "varnex") << name;
    }
}

TEST(FrontEndStart, TheRequestNamesTheExecutableAndTheProgramDirectoryChosen) {
    test::TempDir root;
    root.write("option/kestrum.ini", "");
    root.write("variable/KESTRUM.INI", "");
    // Both directories hold an INI file and would be accepted, so the first start shows that the
    // option wins and the second that the variable is used when there is no option.
    const ProgramDirectoryVariable variable(root.path().string() + "/variable");

    Started given({"--program-dir", root.path().string() + "/option", "--kev", "20"});
    EXPECT_EQ(given.start.stop, Stop::None);
    // The running executable, known by the name it was invoked by.
    EXPECT_EQ(std::filesystem::path(given.start.request.ExecutablePath).filename(), "varnex");
    EXPECT_EQ(given.start.request.RequestedProgramDirectory, root.path().string() + "/option");
    EXPECT_EQ(given.start.options.kev, "20");

    Started fromEnvironment({});
    EXPECT_EQ(fromEnvironment.start.stop, Stop::None);
    EXPECT_EQ(fromEnvironment.start.request.RequestedProgramDirectory,
              root.path().string() + "/variable");
}

TEST(FrontEndStart, TheDesktopNamesTheOptionsItIgnoresAndStartsAsUsual) {
    test::TempDir root;
    root.write("suite/KESTRUM.INI", "[General]\r\n");
    const std::string suite = root.path().string() + "/suite";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // An ignored option is named once, in the order of first appearance, without its value:
    // --format is given twice in the second case but listed once, ahead of --summary and --sort.
    // One name takes "it", several take "them", and an option the desktop does use, such as --kev
    // or --jobs, is not listed.
    const std::vector<Case> cases{
        {{"--plot", "drift.png"}, "varnex: ignoring --plot: only varnex-cli takes it\n"},
        {{"--format", "csv", "--summary", "--kev", "20", "--format=json", "--sort", "time"},
         "varnex: ignoring --format, --summary and --sort: only varnex-cli takes them\n"},
        {{"--kev", "20", "--jobs", "2"}, ""},
    };
    for (const Case& k : cases) {
        std::vector<std::string> args{"--program-dir", suite};
        args.insert(args.end(), k.args.begin(), k.args.end());
        Started desktop(args);
        EXPECT_EQ(desktop.start.stop, Stop::None) << k.args[0];
        EXPECT_EQ(desktop.err.str(), k.err) << k.args[0];
        EXPECT_EQ(desktop.start.request.RequestedProgramDirectory, suite) << k.args[0];
        // The same arguments given to the command line front end draw no message, since it takes
        // all of these options.
        Started commandLine(args, FrontEnd::CommandLine);
        EXPECT_EQ(commandLine.err.str(), "") << k.args[0];
    }
    // The options it takes are applied as ever; a usage error of its own is still one.
    Started applied({"--program-dir", suite, "--format", "csv", "--kev", "20"});
    EXPECT_EQ(applied.start.options.kev, "20");
    // The ignored csv must not reach the options, so the format is still Report.
    EXPECT_EQ(applied.start.options.format, OutputFormat::Report);
    // The notice about --quiet is written first and the usage error for --kev 200 follows it, so
    // err is the two texts joined.
    Started refused({"--program-dir", suite, "--quiet", "--kev", "200"});
    EXPECT_EQ(refused.start.stop, Stop::UsageError);
    EXPECT_EQ(refused.err.str(),
              "varnex: ignoring --quiet: only varnex-cli takes it\n" + refused.start.usageError);
}

TEST(FrontEndStart, HelpThatCannotBeWrittenEndsWithTheOutputStatus) {
    std::vector<std::string> args{"varnex", "--help"};
    char* argv[] = {args[0].data(), args[1].data(), nullptr};
    std::ostringstream out, err;
    out.setstate(std::ios::badbit); // as a full disk leaves standard output
    // Nothing is really written to a stream that is already bad, so the test sets the error number
    // itself. The reason at the end of the expected message is the system's text for ENOSPC.
    errno = ENOSPC;
    const FrontEndStart start = startFrontEnd(FrontEnd::Desktop, 2, argv, out, err);
    // The reason for stopping remains Answered; only the exit status tells that the help did not
    // get out.
    EXPECT_EQ(start.stop, Stop::Answered);
    EXPECT_EQ(start.exitStatus, kExitOutputFailed);
    EXPECT_EQ(err.str(), "varnex: cannot write to standard output: No space left on device\n");
}

} // namespace
} // namespace varnex::cli
