// The index file: what it keeps comes back exactly; an entry answers only
// for the same file, the same reading rules and a checksum that holds; and
// the faults: a writer killed mid-transaction, two writers at once.

#include "index/EntryChecksum.h"
#include "index/RunIndex.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnex::test {
namespace {

using index::FileIdentity;
using index::RunIndex;

constexpr FileIdentity kIdentity{11, 22, 33, 44, 55};

// Numbers as a reader decodes them, the awkward ones too: SQLite would
// make a NaN a NULL and may store a whole -0.0 as the integer 0.
ReaderAnswer runAnswer() {
    ReaderAnswer answer;
    answer.outcome = ReaderOutcome::Searched;
    StandardRows& s = answer.standards;
    s.kilovoltsSingle = true;
    s.samples = {{1, 1, 15.1000003814697265625, 26}, {2, 1, -0.0, 14}};
    s.lines = {{46000.25, 0.0}, {std::nullopt, std::numeric_limits<double>::quiet_NaN()}};
    s.elements = {{"Fe", "ka", "LIF", 3, 57.5, 2.1e-6},
                  {"Si ", "KA", "tap", 0, std::nullopt, -0.0}};
    s.rows = {{0, 0, 0, 1234.5}, {1, 1, 1, std::nullopt}, {0, 1, 1, -0.0}};
    return answer;
}

class RunIndexTest : public ::testing::Test {
  protected:
    std::unique_ptr<RunIndex> open() {
        return RunIndex::open(file(), [this](const std::string& text) { notices.push_back(text); });
    }
    std::string file() const { return (dir_.path() / "index.sqlite").string(); }
    std::vector<std::string> notices;
    TempDir dir_;
};

TEST_F(RunIndexTest, KeepsTheReadersAnswerBitForBit) {
    const ReaderAnswer answer = runAnswer();
    open()->store("/runs/a.mdb", kIdentity, answer);
    const std::optional<ReaderAnswer> kept = open()->lookup("/runs/a.mdb", kIdentity);
    ASSERT_TRUE(kept);
    EXPECT_EQ(encodeAnswer(*kept), encodeAnswer(answer));
    EXPECT_TRUE(notices.empty());
}

TEST_F(RunIndexTest, AnEntryAnswersOnlyForTheSameFile) {
    auto index = open();
    index->store("/runs/a.mdb", kIdentity, runAnswer());
    index->finishWriting();
    const struct {
        const char* what;
        const char* path;
        FileIdentity identity;
    } cases[] = {
        {"another path", "/runs/b.mdb", kIdentity},
        {"another device", "/runs/a.mdb", {12, 22, 33, 44, 55}},
        {"another inode", "/runs/a.mdb", {11, 23, 33, 44, 55}},
        {"another size", "/runs/a.mdb", {11, 22, 34, 44, 55}},
        {"another modification time", "/runs/a.mdb", {11, 22, 33, 45, 55}},
        {"another change time", "/runs/a.mdb", {11, 22, 33, 44, 56}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(index->lookup(c.path, c.identity)) << c.what;
    EXPECT_TRUE(index->lookup("/runs/a.mdb", kIdentity));
}

// Only what the reader gives for good is kept; the rest is read each time,
// so that the search tells the reader's own message.
TEST_F(RunIndexTest, KeepsOnlyCleanAnswers) {
    auto index = open();
    const struct {
        ReaderOutcome outcome;
        const char* diagnostics;
        bool kept;
    } cases[] = {
        {ReaderOutcome::Searched, "", true},
        {ReaderOutcome::Skipped, "", true},
        {ReaderOutcome::Searched, "Warning: page 12 not read\n", false},
        {ReaderOutcome::Skipped, "odd\n", false},
        {ReaderOutcome::CheckFailed, "", false},
        {ReaderOutcome::OpenFailed, "", false},
        {ReaderOutcome::Failed, "", false},
        {ReaderOutcome::RecognitionDamaged, "", false},
        {ReaderOutcome::QueryDamaged, "", false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ReaderAnswer answer = runAnswer();
        answer.outcome = cases[i].outcome;
        answer.diagnostics = cases[i].diagnostics;
        index->store("/runs/" + std::to_string(i), kIdentity, answer);
    }
    index->finishWriting();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(index->holds("/runs/" + std::to_string(i), kIdentity), cases[i].kept) << i;
}

TEST_F(RunIndexTest, EntriesOfOtherReadingRulesAreReadAgainNotTakenForDamage) {
    open()->store("/runs/a.mdb", kIdentity, runAnswer());
    {
        // An entry as an index of other reading rules holds it, checksum and all.
        index::SqliteConnection db(file(), 1000);
        auto select = db.prepare("SELECT answer, run_database, row_count FROM entry");
        ASSERT_TRUE(select.step());
        const std::string answer = select.blob(0);
        const std::int64_t rules = index::IndexReadingRules + 1;
        auto update = db.prepare("UPDATE entry SET rules = ?1, checksum = ?2");
        update.bind(1, rules);
        update.bind(2, index::entryChecksum({"/runs/a.mdb", kIdentity, rules, select.integer(1),
                                             select.integer(2), answer}));
        select.reset();
        update.step();
    }
    auto index = open();
    EXPECT_FALSE(index->lookup("/runs/a.mdb", kIdentity));
    index->store("/runs/a.mdb", kIdentity, runAnswer());
    index->finishWriting();
    EXPECT_TRUE(index->lookup("/runs/a.mdb", kIdentity));
    EXPECT_TRUE(notices.empty());
}

TEST_F(RunIndexTest, DropsTheFilesTheWalkNoLongerGivesAndOnlyThose) {
    const std::vector<std::string> stored = {"/r/a.mdb",        "/r/gone.mdb",     "/r/sub/b.mdb",
                                             "/r/sub/gone.mdb", "/r/locked/c.mdb", "/r2/d.mdb",
                                             "/other/e.mdb"};
    const struct {
        bool recurse;
        std::vector<std::string> left;
    } cases[] = {
        {true, {"/r/a.mdb", "/r/sub/b.mdb", "/r/locked/c.mdb", "/r2/d.mdb", "/other/e.mdb"}},
        // Not recursing, the walk says nothing about the sub-directories.
        {false,
         {"/r/a.mdb", "/r/sub/b.mdb", "/r/sub/gone.mdb", "/r/locked/c.mdb", "/r2/d.mdb",
          "/other/e.mdb"}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(file());
        auto index = open();
        for (const std::string& path : stored)
            index->store(path, kIdentity, runAnswer());
        index->finishWriting();
        index->dropGone("/r", c.recurse, PathList{"/r/a.mdb", "/r/sub/b.mdb"}, {"/r/locked"});
        std::vector<std::string> left;
        for (const std::string& path : stored)
            if (index->holds(path, kIdentity))
                left.push_back(path);
        EXPECT_EQ(left, c.left) << (c.recurse ? "recursing" : "not recursing");
    }
}

// Stores entries without end, a batch per transaction.
[[noreturn]] void storeForever(const std::string& file, int writer) {
    auto index = RunIndex::open(file, [](const std::string&) { _exit(3); });
    if (!index)
        _exit(2);
    for (long i = 0;; ++i)
        index->store("/w" + std::to_string(writer) + "/" + std::to_string(i) + ".mdb", kIdentity,
                     runAnswer());
}

std::int64_t entries(const std::string& file) {
    index::SqliteConnection db(file, 30'000);
    return db.integer("SELECT count(*) FROM entry");
}

// The child is killed by a signal wherever it is; nearly all its time is spent
// inside a write transaction. What it committed stays, whole batches only.
TEST_F(RunIndexTest, AWriterKilledMidTransactionLeavesAUsableIndex) {
    open(); // made before the writer starts
    for (int round = 0; round < 3; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            storeForever(file(), round);
        const std::int64_t before = entries(file());
        while (entries(file()) < before + 2 * static_cast<std::int64_t>(index::IndexBatchSize))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
    }
    auto index = open();
    ASSERT_TRUE(index);
    EXPECT_TRUE(notices.empty()) << notices.front();
    const index::IndexInfo info = index->info();
    EXPECT_GT(info.databases, 0);
    EXPECT_EQ(info.databases % static_cast<std::int64_t>(index::IndexBatchSize), 0);
    EXPECT_TRUE(index->lookup("/w0/0.mdb", kIdentity));
}

// The writer's failure ends the writing for the index's life with one
// notice, told on the search's own thread; the search goes on without it.
// The failure is a file-size limit, which binds the superuser too.
TEST_F(RunIndexTest, AFailedWriteIsToldOnceAndEndsTheWriting) {
    open();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto index = open();
        if (!index)
            _exit(2);
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead
        const auto size = [](const std::string& path) {
            std::error_code ec;
            const auto bytes = std::filesystem::file_size(path, ec);
            return ec ? 0 : static_cast<rlim_t>(bytes);
        };
        const rlim_t limit = std::max(size(file()), size(file() + "-wal")) + 1;
        const struct rlimit fileSize { limit, limit };
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            _exit(3);
        for (std::size_t i = 0; i < 3 * index::IndexBatchSize; ++i)
            index->store("/runs/" + std::to_string(i), kIdentity, runAnswer());
        index->finishWriting();
        if (notices.size() != 1 || notices[0].find("cannot be written") == std::string::npos)
            _exit(4);
        index->store("/runs/late", kIdentity, runAnswer());
        index->finishWriting();
        _exit(notices.size() == 1 ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(open()->holds("/runs/0", kIdentity));
}

// Two processes write at once: each waits for the other's lock; nothing is lost.
TEST_F(RunIndexTest, TwoWritersAtOnceShareTheIndex) {
    open();
    constexpr int kEach = 3000;
    std::vector<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            {
                auto index = RunIndex::open(file(), [](const std::string&) { _exit(3); });
                if (!index)
                    _exit(2);
                for (int i = 0; i < kEach; ++i)
                    index->store("/w" + std::to_string(writer) + "/" + std::to_string(i), kIdentity,
                                 runAnswer());
                index->finishWriting();
                if (!index->lookup("/w" + std::to_string(writer) + "/0", kIdentity))
                    _exit(4);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(entries(file()), 2 * kEach);
}

} // namespace
} // namespace varnex::test
