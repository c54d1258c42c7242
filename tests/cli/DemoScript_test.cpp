// scripts/demo.sh opens the desktop program on a display unless it is given
// an option only varnex-cli takes: run with stand-ins for both programs that
// say which ran (the desktop's stand-in answers --help with the real one's),
// and the README's output examples with the real varnex-cli.

#include "commandline/ExitStatus.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/wait.h>

#ifdef VARNEX_DESKTOP_PATH

namespace varnex::cli {
namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct ScriptRun {
    int status;
    std::string out, err;
};

class DemoScriptTest : public ::testing::Test {
  protected:
    DemoScriptTest() {
        writeProgram("varnex", "[ \"${1:-}\" = --help ] && exec " + quoted(VARNEX_DESKTOP_PATH) +
                                   " --help\necho desktop \"$@\"\n");
        writeProgram("varnex-cli", "echo cli \"$@\"\n");
    }

    void writeProgram(const std::string& name, const std::string& body) {
        dir_.write(name, "#!/bin/sh\n" + body);
        fs::permissions(dir_.path() / name, fs::perms::owner_all);
    }

    // The script in the work directory, with environment assignments (an
    // empty value unsets a variable) and args.
    ScriptRun run(const std::vector<std::pair<std::string, std::string>>& environment,
                  const std::vector<std::string>& args) {
        std::string command = "cd " + quoted(work_.path().string()) +
                              " && env -u DISPLAY -u WAYLAND_DISPLAY -u VARNEX_CLI -u "
                              "VARNEX_DESKTOP";
        for (const auto& [name, value] : environment)
            if (!value.empty())
                command += " " + name + "=" + quoted(value);
        command += " bash " + quoted(std::string(VARNEX_SOURCE_DIR) + "/scripts/demo.sh");
        for (const std::string& arg : args)
            command += " " + quoted(arg);
        command += " >" + quoted(dir_.dirWithSlash() + "out") + " 2>" +
                   quoted(dir_.dirWithSlash() + "err");
        const int wait = std::system(command.c_str());
        return {WIFEXITED(wait) ? WEXITSTATUS(wait) : -1, dir_.read("out"), dir_.read("err")};
    }

    std::string stand(const std::string& name) const { return (dir_.path() / name).string(); }

    test::TempDir dir_;  // the stand-ins and the script's output
    test::TempDir work_; // where the script runs, as a user's directory
};

TEST_F(DemoScriptTest, OptionsOnlyTheCommandLineTakesRunTheCommandLine) {
    const std::vector<std::pair<std::string, std::string>> both{
        {"VARNEX_DESKTOP", stand("varnex")}, {"VARNEX_CLI", stand("varnex-cli")}};
    auto with = [&](std::string name, std::string value) {
        auto environment = both;
        environment.emplace_back(std::move(name), std::move(value));
        return environment;
    };
    struct Case {
        std::vector<std::pair<std::string, std::string>> environment;
        std::vector<std::string> args;
        std::string ran;     // "desktop" or "cli"
        std::string refused; // the option the script names for its choice
    };
    const std::vector<Case> cases{
        {with("DISPLAY", ":99"), {}, "desktop", ""},
        {with("WAYLAND_DISPLAY", "wayland-9"),
         {"--element", "Fe", "--jobs", "2", "--no-follow", "-h"},
         "desktop",
         ""},
        {with("DISPLAY", ":99"), {"--summary", "--plot", "drift.png"}, "cli", "--summary"},
        {with("DISPLAY", ":99"), {"--kev", "20", "--format=csv"}, "cli", "--format"},
        {with("DISPLAY", ":99"), {"--element", "Fe", "--quiet"}, "cli", "--quiet"},
        {with("DISPLAY", ":99"), {"--cli", "--kev", "20"}, "cli", ""},
        {both, {"--kev", "20"}, "cli", ""}, // no display
        // A command-line executable alone is asked for the command line, as ever.
        {{{"VARNEX_CLI", stand("varnex-cli")}, {"DISPLAY", ":99"}}, {}, "cli", ""},
    };
    for (const Case& k : cases) {
        std::string args;
        for (const std::string& arg : k.args)
            args += " " + arg;
        SCOPED_TRACE(k.environment.back().first + args);
        const ScriptRun r = run(k.environment, k.args);
        ASSERT_EQ(r.status, kExitOk) << r.err;
        EXPECT_EQ(r.out.rfind(k.ran + " --program-dir ", 0), 0u) << r.out;
        // Its own options first, then the user's, --cli taken off.
        const std::string given = k.args.empty() || k.args[0] != "--cli" ? args : " --kev 20";
        EXPECT_NE(r.out.find("--kev 15 --standard 14 --recurse" + given + "\n"), std::string::npos)
            << r.out;
        const std::string told = "the desktop program does not take " + k.refused + ":";
        EXPECT_EQ(r.err.find(told) != std::string::npos, !k.refused.empty()) << r.err;
    }
}

TEST_F(DemoScriptTest, TheReadmesOutputExamplesWriteTheirOutputOnADisplay) {
    const std::vector<std::pair<std::string, std::string>> environment{
        {"DISPLAY", ":99"}, {"VARNEX_DESKTOP", stand("varnex")}, {"VARNEX_CLI", VARNEX_CLI_PATH}};
    const ScriptRun csv = run(environment, {"--format", "csv"});
    EXPECT_EQ(csv.status, kExitOk) << csv.err;
    EXPECT_EQ(csv.out.rfind("file,", 0), 0u) << csv.out.substr(0, 200);
#ifdef VARNEX_PLOT_MODULE_PATH
    const ScriptRun plot = run(environment, {"--summary", "--plot", "drift.png"});
    EXPECT_EQ(plot.status, kExitOk) << plot.err;
    EXPECT_GT(fs::file_size(work_.path() / "drift.png"), 0u);
    EXPECT_NE(plot.err.find("OnCount/Beam"), std::string::npos) << plot.err; // the summary
#endif
}

} // namespace
} // namespace varnex::cli

#endif
