// The index's promise: with or without it, varnex-cli writes the same
// report, messages (in their order), CSV, JSON and survey, byte for byte,
// with the index cold, warm, and after databases were added, changed (same
// size and modification time, other contents), removed and renamed; and a
// damaged, foreign or unusable index costs one information line, nothing more.

#include "index/EntryChecksum.h"
#include "index/Sqlite.h"
#include "support/CliRunner.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnex::test {
namespace {

namespace fs = std::filesystem;

// What the front end is asked for: each search's outputs, and the survey's.
const std::vector<std::vector<std::string>> kRuns = {
    {},
    {"--format", "csv"},
    {"--format", "json"},
    {"--no-deadtime", "--summary"},
    {"--survey"},
    {"--survey", "--format", "csv"},
    {"--survey", "--format", "json"},
};

// Every information line about the index, and everything else.
struct SplitErr {
    std::string rest;
    std::vector<std::string> notices;
};

SplitErr splitNotices(const std::string& err) {
    SplitErr split;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("[information] RunIndex: ", 0) == 0)
            split.notices.push_back(line);
        else
            split.rest += line + "\n";
    }
    return split;
}

void copyBytes(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
}

void setModified(const fs::path& path, const struct timespec& when) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, when};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct timespec modifiedOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0);
    return status.st_mtim;
}

// Empty when a and b are the same; else the first line where they part.
std::string firstDifference(const std::string& a, const std::string& b) {
    if (a == b)
        return {};
    std::istringstream left(a);
    std::istringstream right(b);
    std::string l;
    std::string r;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft || !moreRight || l != r)
            return "line " + std::to_string(line) +
                   ":\n  with the index:    " + (moreLeft ? l : "(end)") +
                   "\n  without the index: " + (moreRight ? r : "(end)");
    }
}

class IndexInvariantTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        program_ = std::make_unique<TempDir>();
        program_->copyFrom(VARNEX_DEMO_DIR);
    }
    static void TearDownTestSuite() { program_.reset(); }
    ~IndexInvariantTest() override {
        std::error_code ec;
        fs::current_path(savedCurrentDirectory_, ec); // start-up changes it
    }

    // Every run's status, standard output and standard error, one after the other.
    static std::string outputs(const fs::path& dir, const std::vector<std::string>& indexArgs,
                               std::vector<std::string>* notices = nullptr) {
        std::string all;
        for (const std::vector<std::string>& run : kRuns) {
            std::vector<std::string> args{"--program-dir", program_->path().string(), "--dir",
                                          dir.string(), "--recurse"};
            args.insert(args.end(), run.begin(), run.end());
            args.insert(args.end(), indexArgs.begin(), indexArgs.end());
            const CliOutcome o = runCliInProcess(args);
            SplitErr err = splitNotices(o.err);
            if (notices)
                notices->insert(notices->end(), err.notices.begin(), err.notices.end());
            else
                EXPECT_TRUE(err.notices.empty()) << err.notices.front();
            all += "== " + std::to_string(o.status) + "\n" + o.out + "-- err\n" + err.rest;
        }
        return all;
    }

    std::vector<std::string> withIndex() const { return {"--index", indexFile().string()}; }
    fs::path indexFile() const { return cache_.path() / "index.sqlite"; }

    // The index's answer against reading every database, over dir as it is now.
    std::string expectSameAsWithout(const fs::path& dir) {
        const std::string without = outputs(dir, {"--no-index"});
        EXPECT_EQ(firstDifference(outputs(dir, withIndex()), without), "");
        return without;
    }

    // Two of the databases below dir with the same size and other contents.
    static std::pair<fs::path, fs::path> twoOfOneSize(const fs::path& dir) {
        std::map<std::uintmax_t, fs::path> bySize;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            std::string extension = entry.path().extension().string();
            for (char& c : extension)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!entry.is_regular_file() || extension != ".mdb")
                continue;
            const auto [found, added] = bySize.emplace(entry.file_size(), entry.path());
            if (!added)
                return {found->second, entry.path()};
        }
        ADD_FAILURE() << "no two databases of one size below " << dir;
        return {};
    }

    static std::unique_ptr<TempDir> program_;
    TempDir cache_;
    TempDir runs_;
    fs::path savedCurrentDirectory_ = fs::current_path();
};

std::unique_ptr<TempDir> IndexInvariantTest::program_;

TEST_F(IndexInvariantTest, TheDemoReadsTheSameColdWarmAndAfterEveryKindOfChange) {
    runs_.copyFrom(program_->path() / "UserData");
    const fs::path runs = runs_.path();

    SCOPED_TRACE("cold");
    const std::string first = expectSameAsWithout(runs);
    EXPECT_TRUE(fs::exists(indexFile()));
    SCOPED_TRACE("warm");
    EXPECT_EQ(firstDifference(expectSameAsWithout(runs), first), "");

    const auto [a, b] = twoOfOneSize(runs);
    {
        SCOPED_TRACE("added");
        fs::create_directories(runs / "added");
        fs::copy_file(b, runs / "added" / "late.mdb");
        EXPECT_NE(expectSameAsWithout(runs), first);
        fs::remove_all(runs / "added");
    }
    {
        SCOPED_TRACE("changed in place: same size and time, same inode, other contents");
        const struct timespec was = modifiedOf(a);
        copyBytes(b, a);
        setModified(a, was);
        expectSameAsWithout(runs);
    }
    {
        SCOPED_TRACE("replaced by a copy: same size and time, another inode");
        const struct timespec was = modifiedOf(b);
        const fs::path copy = b.string() + ".tmp";
        fs::copy_file(program_->path() / "UserData" / fs::relative(a, runs), copy);
        setModified(copy, was);
        fs::rename(copy, b);
        expectSameAsWithout(runs);
    }
    {
        SCOPED_TRACE("removed");
        fs::remove(a);
        expectSameAsWithout(runs);
    }
    {
        SCOPED_TRACE("renamed");
        fs::rename(b, a);
        expectSameAsWithout(runs);
    }
}

// Files that are no run database, damaged ones and ones the search stops on.
TEST_F(IndexInvariantTest, TheFixturesReadTheSameColdAndWarm) {
    for (const char* fixtures : {"rundb", "rundb-search"}) {
        SCOPED_TRACE(fixtures);
        TempDir runs;
        runs.copyFrom(fs::path(VARNEX_TEST_DATA_DIR) / fixtures);
        const std::string first = expectSameAsWithout(runs.path());
        EXPECT_EQ(firstDifference(expectSameAsWithout(runs.path()), first), "");
    }
}

// A run with the index against one without: the same, but for the notices.
class IndexNoticeTest : public IndexInvariantTest {
  protected:
    void SetUp() override {
        runs_.copyFrom(program_->path() / "UserData");
        without_ = outputs(runs_.path(), {"--no-index"});
    }
    // Each run tells the notice at most once; returns how many told it.
    std::size_t runsTelling(const std::vector<std::string>& indexArgs, const std::string& words) {
        std::vector<std::string> notices;
        EXPECT_EQ(firstDifference(outputs(runs_.path(), indexArgs, &notices), without_), "");
        for (const std::string& notice : notices)
            EXPECT_NE(notice.find(words), std::string::npos) << notice;
        return notices.size();
    }
    std::string without_;
};

TEST_F(IndexNoticeTest, AGarbageIndexIsSetAsideOnceAndBuiltAnew) {
    std::ofstream(indexFile()) << std::string(10000, 'x');
    EXPECT_EQ(runsTelling(withIndex(), "is damaged"), 1u);
    EXPECT_TRUE(fs::exists(indexFile().string() + ".damaged"));
    EXPECT_EQ(runsTelling(withIndex(), ""), 0u);
}

TEST_F(IndexNoticeTest, AForeignDatabaseIsSetAsideOnce) {
    {
        index::SqliteConnection foreign(indexFile().string(), 1000);
        foreign.execute("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES ('mine')");
    }
    EXPECT_EQ(runsTelling(withIndex(), "not an index of this program"), 1u);
    EXPECT_EQ(runsTelling(withIndex(), ""), 0u);
}

// SQLite's own checks see nothing wrong: only the entry's checksum does.
TEST_F(IndexNoticeTest, DamageInsideOneEntryIsCaughtByItsChecksum) {
    EXPECT_EQ(runsTelling(withIndex(), ""), 0u);
    {
        index::SqliteConnection db(indexFile().string(), 1000);
        // One byte in the middle of one database's rows, other than it was.
        db.execute("UPDATE entry SET answer = substr(answer, 1, length(answer) / 2) || "
                   "CASE WHEN substr(answer, length(answer) / 2 + 1, 1) = X'00' THEN X'01' "
                   "ELSE X'00' END || substr(answer, length(answer) / 2 + 2) "
                   "WHERE rowid = (SELECT min(rowid) FROM entry WHERE run_database = 1)");
        EXPECT_EQ(db.integer("SELECT changes()"), 1);
        EXPECT_EQ(db.text("PRAGMA quick_check"), "ok");
    }
    EXPECT_EQ(runsTelling(withIndex(), "does not match its checksum"), 1u);
    EXPECT_EQ(runsTelling(withIndex(), ""), 0u);
}

// No cache directory can be made: every run reads without the index, and says so once.
TEST_F(IndexNoticeTest, AnUnwritableCacheDirectoryMeansNoIndexAndOneLine) {
    const fs::path blocked = cache_.path() / "not-a-directory";
    std::ofstream(blocked) << "a file where the cache directory would go";
    const std::string file = (blocked / "varnex" / "index.sqlite").string();
    EXPECT_EQ(runsTelling({"--index", file}, "cannot be used"), kRuns.size());
    const char* saved = std::getenv("XDG_CACHE_HOME");
    const std::string restore = saved ? saved : "";
    setenv("XDG_CACHE_HOME", blocked.c_str(), 1);
    EXPECT_EQ(runsTelling({}, "cannot be used"), kRuns.size());
    if (saved)
        setenv("XDG_CACHE_HOME", restore.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
    if (geteuid() != 0) { // the superuser writes anywhere
        const fs::path readOnly = cache_.path() / "read-only";
        fs::create_directories(readOnly);
        fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(runsTelling({"--index", (readOnly / "index.sqlite").string()}, "cannot be used"),
                  kRuns.size());
        fs::permissions(readOnly, fs::perms::owner_all);
    }
}

// Two searches at once share one index.
TEST_F(IndexNoticeTest, TwoSearchesAtOnceShareTheIndex) {
    const std::string without =
        runCliInProcess({"--program-dir", program_->path().string(), "--dir", runs_.path().string(),
                         "--recurse", "--no-index"})
            .out;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "cold" : "warm");
        std::vector<std::unique_ptr<CliProcess>> searches;
        for (int i = 0; i < 2; ++i)
            searches.push_back(std::make_unique<CliProcess>(
                VARNEX_CLI_PATH,
                std::vector<std::string>{"--program-dir", program_->path().string(), "--dir",
                                         runs_.path().string(), "--recurse", "--index",
                                         indexFile().string()},
                (cache_.path() / ("err" + std::to_string(i))).string()));
        for (auto& search : searches) {
            EXPECT_EQ(firstDifference(search->readAll(), without), "");
            EXPECT_EQ(search->wait(), 0);
        }
        for (int i = 0; i < 2; ++i) {
            std::ifstream err(cache_.path() / ("err" + std::to_string(i)));
            std::stringstream text;
            text << err.rdbuf();
            EXPECT_EQ(text.str().find("RunIndex"), std::string::npos) << text.str();
        }
    }
}

// varnex-cli killed while it reads and keeps what it read: the next search
// finds the index whole and answers as a search without it.
TEST_F(IndexNoticeTest, ASearchKilledWhileItWritesLeavesAUsableIndex) {
    // Enough databases for several batches: links to the demo's runs.
    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(runs_.path()))
        if (entry.is_regular_file() && entry.path().extension() == ".mdb")
            sources.push_back(entry.path());
    ASSERT_FALSE(sources.empty());
    TempDir many;
    for (int i = 0; i < 2400; ++i) {
        const fs::path dir = many.path() / ("d" + std::to_string(i / 100));
        fs::create_directories(dir);
        fs::create_hard_link(sources[static_cast<std::size_t>(i) % sources.size()],
                             dir / ("run-" + std::to_string(i) + ".mdb"));
    }
    // A search that reports nothing does not wait for its reader: it reads on.
    const std::vector<std::string> search{"--program-dir",
                                          program_->path().string(),
                                          "--dir",
                                          many.path().string(),
                                          "--recurse",
                                          "--standard",
                                          "999"};
    for (int round = 0; round < 2; ++round) {
        std::vector<std::string> args = search;
        args.insert(args.end(), {"--index", indexFile().string()});
        CliProcess killed(VARNEX_CLI_PATH, args, (cache_.path() / "err").string());
        // Killed once it has written a batch or two, while it reads and writes more.
        const std::int64_t wanted = (round + 1) * 300;
        const auto entries = [this]() -> std::int64_t {
            try { // nothing while the search is still making the file
                return index::SqliteConnection(indexFile().string(), 30'000)
                    .integer("SELECT count(*) FROM entry");
            } catch (const index::SqliteError&) {
                return 0;
            }
        };
        while (entries() < wanted)
            usleep(2000);
        killed.signal(SIGKILL);
        killed.readAll();
        EXPECT_EQ(killed.wait(), 128 + SIGKILL);
    }
    std::vector<std::string> without = search;
    without.push_back("--no-index");
    std::vector<std::string> with = search;
    with.insert(with.end(), {"--index", indexFile().string()});
    const CliOutcome read = runCliInProcess(without);
    const CliOutcome answered = runCliInProcess(with);
    EXPECT_EQ(answered.status, read.status);
    EXPECT_EQ(firstDifference(answered.out, read.out), "");
    EXPECT_EQ(firstDifference(answered.err, read.err), "");
}

} // namespace
} // namespace varnex::test
