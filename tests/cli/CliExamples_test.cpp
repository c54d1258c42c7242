// Every example the README and --help show runs as shown: on a copy of the
// demo installation named by VARNEX_PROGRAM_DIRECTORY, with varnex-cli found
// on the PATH and scripts/demo.sh running the built executable.

#include "cli/CliApplication.h"
#include "commandline/CliOptions.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace varnex::cli {
namespace {

const std::string kDemoScript = "bash scripts/demo.sh";

bool isExample(const std::string& text) {
    return text.rfind("varnex-cli ", 0) == 0 ||
           (text.rfind(kDemoScript, 0) == 0 &&
            (text.size() == kDemoScript.size() || text[kDemoScript.size()] == ' '));
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The commands of a Markdown text: lines of code blocks (fenced, or indented
// by four blanks) and code spans that start with varnex-cli or the demo
// script. A code line ending in a backslash goes on on the next.
std::vector<std::string> markdownExamples(const std::string& text) {
    std::vector<std::string> examples;
    std::string prose;
    std::istringstream in(text);
    bool fenced = false;
    std::string pending;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0) {
            fenced = !fenced;
            continue;
        }
        if (!fenced && line.rfind("    ", 0) != 0) {
            prose += line + "\n";
            continue;
        }
        const std::string code = trimmed(line);
        if (pending.empty() && !isExample(code))
            continue;
        pending += code;
        if (!pending.empty() && pending.back() == '\\') {
            pending += '\n';
            continue;
        }
        examples.push_back(pending);
        pending.clear();
    }
    for (std::size_t open = prose.find('`'); open != std::string::npos;
         open = prose.find('`', open + 1)) {
        const std::size_t close = prose.find('`', open + 1);
        if (close == std::string::npos)
            break;
        std::string span = prose.substr(open + 1, close - open - 1);
        for (char& c : span)
            c = c == '\n' ? ' ' : c;
        if (isExample(span))
            examples.push_back(span);
        open = close;
    }
    return examples;
}

// The commands of the --help text's examples: the lines after "Examples:"
// that start with the program's name, each followed by what it does.
std::vector<std::string> helpExamples() {
    std::vector<std::string> examples;
    std::istringstream in(cliHelpText("varnex-cli"));
    std::string line;
    while (std::getline(in, line) && line != "Examples:") {
    }
    while (std::getline(in, line) && !line.empty())
        if (isExample(trimmed(line)))
            examples.push_back(trimmed(line));
    return examples;
}

class CliExamplesTest : public ::testing::Test {
  protected:
    CliExamplesTest() {
        fs::create_directory(bin_.path() / "bin");
        fs::create_symlink(VARNEX_CLI_PATH, bin_.path() / "bin" / "varnex-cli");
    }

    // Runs the command with bash in a fresh copy of the demo installation.
    void expectRuns(const std::string& example) {
        SCOPED_TRACE(example);
#ifndef VARNEX_PLOT_MODULE_PATH
        // Built without the Qt parts: --plot and --report cannot draw (CliDrift_test checks
        // what it says).
        if (example.find("--plot") != std::string::npos ||
            example.find("--report") != std::string::npos)
            return;
#endif
        test::TempDir demo;
        demo.copyFrom(VARNEX_DEMO_DIR);
        std::string command = example;
        if (command.rfind(kDemoScript, 0) == 0)
            command.replace(0, kDemoScript.size(),
                            "bash '" + std::string(VARNEX_SOURCE_DIR) + "/scripts/demo.sh'");
        const std::string streams = bin_.dirWithSlash();
        std::ofstream(streams + "example.sh") << command << "\n";
        const std::string shell = "cd '" + demo.path().string() + "' && PATH='" + streams +
                                  "bin':\"$PATH\" " + "VARNEX_PROGRAM_DIRECTORY='" +
                                  demo.path().string() + "' VARNEX_CLI='" + VARNEX_CLI_PATH +
                                  "' bash '" + streams + "example.sh' >'" + streams + "out' 2>'" +
                                  streams + "err'";
        const int wait = std::system(shell.c_str());
        const std::string err = bin_.read("err");
        ASSERT_TRUE(WIFEXITED(wait));
        EXPECT_EQ(WEXITSTATUS(wait), kExitOk) << err;
        for (const char* problem : {"Try '", "[warning]", "[critical]", "incomplete"})
            EXPECT_EQ(err.find(problem), std::string::npos) << err;
        // An example shows its result, or writes it into the file it names last ("> fe.csv").
        const std::size_t redirect = command.rfind("> ");
        const std::string target =
            redirect == std::string::npos ? "" : trimmed(command.substr(redirect + 2));
        const bool toFile = !target.empty() && target.find_first_of(" '\"}") == std::string::npos;
        EXPECT_FALSE((toFile ? demo.read(target) : bin_.read("out")).empty());
    }

    test::TempDir bin_;
};

TEST_F(CliExamplesTest, EveryExampleOfTheReadmeRuns) {
    std::ifstream in(std::string(VARNEX_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<std::string> examples = markdownExamples(text.str());
    ASSERT_FALSE(examples.empty());
    EXPECT_TRUE(std::any_of(examples.begin(), examples.end(),
                            [](const std::string& e) { return e.rfind(kDemoScript, 0) == 0; }));
    for (const std::string& example : examples)
        expectRuns(example);
}

TEST_F(CliExamplesTest, EveryExampleOfTheHelpRuns) {
    const std::vector<std::string> examples = helpExamples();
    ASSERT_FALSE(examples.empty());
    for (const std::string& example : examples)
        expectRuns(example);
}

TEST(CliExamples, AreFoundInCodeBlocksAndSpans) {
    const std::string text = "Run `varnex-cli --list` or\n`bash scripts/demo.sh\n--quiet`, not "
                             "`varnex-cli` or `bash scripts/demo.shx`.\n\n"
                             "    varnex-cli --recurse \\\n        --quiet\n"
                             "    cmake --install build\n"
                             "```\nbash scripts/demo.sh\n```\n";
    EXPECT_EQ(markdownExamples(text),
              (std::vector<std::string>{"varnex-cli --recurse \\\n--quiet", "bash scripts/demo.sh",
                                        "varnex-cli --list", "bash scripts/demo.sh --quiet"}));
}

} // namespace
} // namespace varnex::cli
