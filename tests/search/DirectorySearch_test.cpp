#include "search/DirectorySearch.h"

#include "failure/FailureReporter.h"
#include "support/RecordingUserInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace varnex {
namespace {

class DirectorySearchTest : public ::testing::Test {
  protected:
    std::vector<std::string> search(const std::string& path, bool recurse,
                                    const std::string& pattern = "*.mdb",
                                    SymbolicLinks links = SymbolicLinks::Follow) {
        PathList files{"left over"};
        DirectorySearch(failure, pattern, path, recurse, files, links, &unreadable);
        return {files.begin(), files.end()};
    }
    // The directories the last search could not read, as "path: reason".
    std::vector<std::string> unreadableList() const {
        std::vector<std::string> list;
        for (const UnreadableDirectory& directory : unreadable)
            list.push_back(directory.path + ": " + directory.reason);
        return list;
    }
    // The paths below the temporary directory, as the walk returns them.
    std::vector<std::string> below(std::initializer_list<const char*> names) const {
        std::vector<std::string> paths;
        for (const char* name : names)
            paths.push_back(dir.dirWithSlash() + name);
        return paths;
    }
    // The layout of the shared run database fixtures, with empty files.
    void makeTree() const {
        for (const char* name :
             {"beam-edge.mdb", "file-lower.Mdb", "FILE-upper.MDB", "kv-variants.mdb",
              "normal-v2000.mdb.bak", "copy-of-normal.accdb", "readme.txt", "zero-length.mdb",
              ".hidden/hidden-run.mdb", "sub/nested-run.mdb", "sub/deeper/deep-run.MDB",
              "x.mdb/inside-dir.mdb"})
            dir.write(name, "");
    }

    test::TempDir dir;
    test::RecordingUserInterface ui;
    FailureReporter failure{ui};
    std::vector<UnreadableDirectory> unreadable; // of the last search
};

TEST_F(DirectorySearchTest, ListsOnlyTheDirectoryItselfWithoutRecursion) {
    makeTree();
    const std::vector<std::string> files = search(dir.path().string(), false);
    EXPECT_EQ(files, below({"beam-edge.mdb", "file-lower.Mdb", "FILE-upper.MDB", "kv-variants.mdb",
                            "zero-length.mdb"}));
    EXPECT_FALSE(failure.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(ui.busy());
}

TEST_F(DirectorySearchTest, WalksDepthFirstInCaseInsensitiveOrder) {
    makeTree();
    const std::vector<std::string> files = search(dir.path().string(), true);
    // Own files first, then each sub-directory whole; hidden ones included; a
    // directory named like a database is walked, never listed.
    EXPECT_EQ(files, below({"beam-edge.mdb", "file-lower.Mdb", "FILE-upper.MDB", "kv-variants.mdb",
                            "zero-length.mdb", ".hidden/hidden-run.mdb", "sub/nested-run.mdb",
                            "sub/deeper/deep-run.MDB", "x.mdb/inside-dir.mdb"}));
}

TEST_F(DirectorySearchTest, UsesAPathEndingInASlashUnchanged) {
    dir.write("a.mdb", "");
    EXPECT_EQ(search(dir.dirWithSlash(), false), below({"a.mdb"}));
}

TEST_F(DirectorySearchTest, FindingNothingIsNoFailure) {
    dir.write("notes.txt", "");
    const std::vector<std::string> files = search(dir.path().string(), true);
    EXPECT_TRUE(files.empty());
    EXPECT_FALSE(failure.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DirectorySearchTest, AMissingDirectoryContributesNothing) {
    EXPECT_TRUE(search(dir.dirWithSlash() + "absent", true).empty());
    EXPECT_FALSE(failure.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(unreadableList(),
              (std::vector<std::string>{dir.dirWithSlash() + "absent: No such file or directory"}))
        << "the walk's own directory is named";
}

TEST_F(DirectorySearchTest, ALinkLoopEnds) {
    dir.write("top.mdb", "");
    dir.write("sub/inner.mdb", "");
    fs::create_directory_symlink("..", dir.path() / "sub" / "back");
    fs::create_directory_symlink(dir.path() / "sub", dir.path() / "again");
    const std::vector<std::string> files = search(dir.path().string(), true);
    // "again" leads to sub, which is walked once under whichever name comes first.
    EXPECT_EQ(files, below({"top.mdb", "again/inner.mdb"}));
}

// Links to a directory and to a file, dangling ones and a link loop: followed
// they count as what they point to; left out, the walk sees the real tree
// only, though it may start from a link.
TEST_F(DirectorySearchTest, FollowsLinksOrLeavesThemOut) {
    test::TempDir elsewhere;
    elsewhere.write("far.mdb", "");
    dir.write("real/own.mdb", "");
    fs::create_directory_symlink(elsewhere.path(), dir.path() / "real" / "linked");
    fs::create_symlink(elsewhere.path() / "far.mdb", dir.path() / "real" / "alias.mdb");
    fs::create_symlink(dir.path() / "gone.mdb", dir.path() / "real" / "dangling.mdb");
    fs::create_directory_symlink("..", dir.path() / "real" / "up");
    fs::create_directory_symlink(dir.path() / "real", dir.path() / "start");
    const std::string start = dir.dirWithSlash() + "start";
    const std::string real = start + "/";
    EXPECT_EQ(search(start, true, "*.mdb", SymbolicLinks::Follow),
              (std::vector<std::string>{real + "alias.mdb", real + "dangling.mdb", real + "own.mdb",
                                        real + "linked/far.mdb"}));
    EXPECT_EQ(search(start, true, "*.mdb", SymbolicLinks::LeaveOut),
              (std::vector<std::string>{real + "own.mdb"}));
}

// An unreadable directory is skipped without a message, but listed with the
// reason; its siblings are searched. As root every directory is readable, so
// the walk then runs in a child process that has given up root.
TEST_F(DirectorySearchTest, SkipsAnUnreadableDirectory) {
    dir.write("a/one.mdb", "");
    dir.write("b/hidden.mdb", "");
    dir.write("c/three.mdb", "");
    fs::permissions(dir.path() / "b", fs::perms::none);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read |
                                    fs::perms::others_exec | fs::perms::group_read |
                                    fs::perms::group_exec);
    for (const char* sub : {"a", "c"})
        fs::permissions(dir.path() / sub, fs::perms::all);
    const std::vector<std::string> expected = below({"a/one.mdb", "c/three.mdb"});
    const std::vector<std::string> notRead{dir.dirWithSlash() + "b: Permission denied"};
    if (geteuid() != 0) {
        const std::vector<std::string> files = search(dir.path().string(), true);
        EXPECT_EQ(files, expected);
        EXPECT_EQ(unreadableList(), notRead);
        EXPECT_TRUE(ui.messages.empty());
        return;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const uid_t nobody = 65534;
        if (setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(2);
        const std::vector<std::string> files = search(dir.path().string(), true);
        _exit(files == expected && unreadableList() == notRead && ui.messages.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the walk did not skip the unreadable directory";
}

// However deep the tree, the walk needs only a few descriptors: with the
// soft limit a little above what the test process holds open, a tree far
// deeper than that is walked whole.
TEST_F(DirectorySearchTest, ADeepTreeIsWalkedWholeUnderALowDescriptorLimit) {
    std::string path;
    std::vector<std::string> expected;
    for (int level = 1; level <= 60; ++level) {
        path += "d" + std::to_string(level) + "/";
        if (level % 15 == 0) {
            dir.write(path + "run.mdb", "");
            expected.push_back(dir.dirWithSlash() + path + "run.mdb");
        }
    }
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    int open = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++open;
    rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(open + 24);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    const std::vector<std::string> files = search(dir.path().string(), true);
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(files, expected);
}

// A link into /proc would lead through every process's working directory;
// the walk does not enter file systems that hold no files.
TEST_F(DirectorySearchTest, NeverEntersAPseudoFileSystem) {
    dir.write("run.mdb", "");
    for (const char* target : {"/proc", "/sys", "/dev"})
        if (fs::is_directory(target))
            fs::create_directory_symlink(target, dir.path() / (std::string("to") + (target + 1)));
    EXPECT_EQ(search(dir.path().string(), true, "*"), below({"run.mdb"}));
}

TEST_F(DirectorySearchTest, StopsWithOneMessageWhenTheArrayIsFull) {
    for (const char* name : {"a.mdb", "b.mdb", "sub/c.mdb", "sub2/d.mdb"})
        dir.write(name, "");
    DirectorySearchParameters parameters;
    parameters.Recurse = true;
    parameters.Path = dir.path().string();
    parameters.Pattern = "*.mdb";
    parameters.Capacity = 2;
    PathList files;
    DirectorySearchForFilesArray(failure, parameters, files);
    EXPECT_EQ(std::vector<std::string>(files.begin(), files.end()), below({"a.mdb", "b.mdb"}));
    EXPECT_TRUE(parameters.Full);
    EXPECT_TRUE(failure.ErrorFlag);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              (test::RecordedMessage{MessageIcon::Critical,
                                     "More than 2 files match *.mdb; choose a directory "
                                     "that holds fewer",
                                     "DirectoryGetFileInformation"}));
}

TEST(DirectoryNameMatches, MatchesWholeNamesWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"run.mdb", "*.mdb", true},
             {"FILE-upper.MDB", "*.mdb", true},
             {"file-lower.Mdb", "*.MDB", true},
             {".mdb", "*.mdb", true},
             {"normal.mdb.bak", "*.mdb", false},
             {"copy.accdb", "*.mdb", false},
             {"run.mdbx", "*.mdb", false},
             {"mdb", "*.mdb", false},
             {"a.mdb", "?.mdb", true},
             {"ab.mdb", "?.mdb", false},
             {"a.b.mdb", "*.*.mdb", true},
             {"noext", "*.*", true},
             {"abcabd", "*abd", true},
             {"", "*", true},
         })
        EXPECT_EQ(DirectoryNameMatches(c.name, c.pattern), c.matches)
            << c.name << " against " << c.pattern;
}

TEST(DirectoryPathHelpers, QualifyPath) {
    EXPECT_EQ(DirectoryQualifyPath(""), "/");
    EXPECT_EQ(DirectoryQualifyPath("/data"), "/data/");
    EXPECT_EQ(DirectoryQualifyPath("/data/"), "/data/");
}

} // namespace
} // namespace varnex
