// A directory the walk cannot read: the search goes on as the suite's does,
// but the command line names it, calls the output incomplete and exits 1, as
// find does. As root every directory is readable, so the program then runs
// as nobody (setpriv).

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace varnex::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr unsigned kNobody = 65534;

class UnreadableDirectoriesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        demo_.copyFrom(VARNEX_DEMO_DIR);
        secret_ = demo_.path() / "UserData" / "2025" / "secret";
        fs::create_directory(secret_);
        if (geteuid() == 0) {
            for (const fs::path& tree : {demo_.path(), streams_.path()}) {
                ASSERT_EQ(chown(tree.c_str(), kNobody, kNobody), 0);
                for (const auto& entry : fs::recursive_directory_iterator(tree))
                    ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0);
            }
            // nobody must reach the program through every directory above it.
            for (fs::path up = fs::path(VARNEX_CLI_PATH).parent_path(); up != up.parent_path();
                 up = up.parent_path())
                if (access(up.c_str(), F_OK) == 0 &&
                    (fs::status(up).permissions() & fs::perms::others_exec) == fs::perms::none)
                    GTEST_SKIP() << up << " is closed to other users";
            asNobody_ = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
            if (std::system((asNobody_ + "true").c_str()) != 0)
                GTEST_SKIP() << "cannot give up root here";
        }
        fs::permissions(secret_, fs::perms::none);
    }

    // varnex-cli on the demo installation, standard 14's search unless told
    // what to run; its exit status.
    int run(const std::string& options, const std::string& what = "--kev 15 --standard 14 ") {
        const std::string command = asNobody_ + "'" + VARNEX_CLI_PATH + "' --program-dir '" +
                                    demo_.path().string() + "' " + what + options + " >'" +
                                    streams_.dirWithSlash() + "out' 2>'" + streams_.dirWithSlash() +
                                    "err'";
        const int wait = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(wait)) << command;
        return WEXITSTATUS(wait);
    }
    std::string out() const { return streams_.read("out"); }
    std::string err() const { return streams_.read("err"); }

    test::TempDir demo_;
    test::TempDir streams_;
    fs::path secret_;
    std::string asNobody_;
};

TEST_F(UnreadableDirectoriesTest, AreNamedAndMakeTheSurveyIncomplete) {
    ASSERT_EQ(run("--recurse --format json", "--survey "), 1) << err();
    EXPECT_NE(err().find("varnex-cli: cannot read the directory " + secret_.string() +
                         ": Permission denied\n"),
              std::string::npos)
        << err();
    EXPECT_NE(err().find("varnex-cli: survey incomplete: 143 series"), std::string::npos) << err();
    const json document = json::parse(out());
    EXPECT_FALSE(document["complete"].get<bool>());
    EXPECT_EQ(document["outcome"], "incomplete");
    EXPECT_EQ(document["unreadable_directories"].size(), 1u);
}

TEST_F(UnreadableDirectoriesTest, AreNamedAndMakeTheOutputIncomplete) {
    ASSERT_EQ(run("--recurse --format json"), 1) << err();
    const std::string named =
        "varnex-cli: cannot read the directory " + secret_.string() + ": Permission denied\n";
    EXPECT_NE(err().find(named), std::string::npos) << err();
    EXPECT_NE(err().find("varnex-cli: 1 directory could not be read: the output is incomplete: "
                         "227 rows written from 54 run databases"),
              std::string::npos)
        << err();
    const json document = json::parse(out());
    EXPECT_EQ(document["rows"].size(), 227u) << "every row found is written";
    EXPECT_EQ(document["complete"], false);
    EXPECT_EQ(document["outcome"], "completed");
    EXPECT_EQ(
        document["unreadable_directories"],
        json::parse(R"([{"path": ")" + secret_.string() + R"(", "reason": "Permission denied"}])"));

    // --quiet still names it and closes with the line that says so.
    ASSERT_EQ(run("--recurse --quiet"), 1);
    EXPECT_NE(err().find(named), std::string::npos) << err();
    EXPECT_NE(err().find("1 directory could not be read"), std::string::npos) << err();
}

TEST_F(UnreadableDirectoriesTest, ASearchDirectoryThatCannotBeReadIsSaidToBeSo) {
    ASSERT_EQ(run("--dir '" + secret_.string() + "'"), 1);
    EXPECT_NE(err().find("[warning] VarnexSearch: No .MDB file were found\nvarnex-cli: cannot "
                         "read the directory " +
                         secret_.string() + ": Permission denied\n"),
              std::string::npos)
        << err();
}

} // namespace
} // namespace varnex::cli
