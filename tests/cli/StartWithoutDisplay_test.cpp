// Both programs answer --help and --version before anything needs a display:
// each is started in a child process with no display to connect to.

#include "commandline/CliOptions.h"
#include "commandline/ExitStatus.h"
#include "support/CliRunner.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace varnex::cli {
namespace {

// Sets or unsets environment variables, and puts them back when it goes.
class EnvironmentChange {
  public:
    void set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }
    ~EnvironmentChange() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

struct ChildOutcome {
    int status;
    std::string out, err;
};

// The program with args, without a display; the platform plugin is the one
// that needs one, as on a desktop.
ChildOutcome runWithoutDisplay(const std::string& program, const std::vector<std::string>& args) {
    test::TempDir dir;
    const std::string errFile = dir.path().string() + "/stderr";
    EnvironmentChange environment;
    environment.set("DISPLAY", nullptr);
    environment.set("WAYLAND_DISPLAY", nullptr);
    environment.set("QT_QPA_PLATFORM", "xcb");
    test::CliProcess process(program, args, errFile);
    ChildOutcome run;
    run.out = process.readAll();
    run.status = process.wait();
    std::ifstream err(errFile);
    std::ostringstream text;
    text << err.rdbuf();
    run.err = text.str();
    return run;
}

std::vector<std::pair<std::string, FrontEnd>> programs() {
    std::vector<std::pair<std::string, FrontEnd>> paths{{VARNEX_CLI_PATH, FrontEnd::CommandLine}};
#ifdef VARNEX_DESKTOP_PATH
    paths.emplace_back(VARNEX_DESKTOP_PATH, FrontEnd::Desktop);
#endif
    return paths;
}

TEST(StartWithoutDisplay, HelpAndVersionAreAnsweredWithoutADisplay) {
    for (const auto& [program, frontEnd] : programs()) {
        const std::string name = std::filesystem::path(program).filename().string();
        // Each lists the options it takes: the desktop leaves out varnex-cli's own.
        for (const auto& [option, text] : {std::pair{"--help", cliHelpText(name, frontEnd)},
                                           std::pair{"--version", cliVersionText(name)}}) {
            const ChildOutcome run = runWithoutDisplay(program, {option});
            EXPECT_EQ(run.status, kExitOk) << name << " " << option << "\n" << run.err;
            EXPECT_EQ(run.out, text) << name << " " << option;
            EXPECT_EQ(run.err, "") << name << " " << option;
        }
    }
}

} // namespace
} // namespace varnex::cli
