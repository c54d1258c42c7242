// The search reads databases in reader processes: what it reports must be
// what one reader gives, and a reader that fails must cost only its database
// (during recognition test 1) or stop the run with a message naming the file
// (after it).

#include "platform/EscapedText.h"
#include "reader/InjectedFault.h"
#include "reader/ReaderMemoryLimit.h"

#include "SearchRunFixture.h"
#include "support/DescriptorLimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnex {
namespace {

using namespace std::chrono_literals;
using test::RecordedMessage;
using test::SearchRunTest;
using test::summary;

class SearchReadersTest : public SearchRunTest {
  protected:
    SearchReadersTest() { p.session.readers.memoryLimitBytes = 512ull << 20; }
    ~SearchReadersTest() override { unsetenv(test::kReaderFaultVariable); }

    // The search's readers are the tests' reader, told to commit the fault
    // ("<kind>:<stage>:<file name>", see InjectedFault.h).
    void injectFault(const std::string& fault) {
        p.session.readers.program = VARNEX_FAULTY_READER_PATH;
        setenv(test::kReaderFaultVariable, fault.c_str(), 1);
    }
    // Three run databases of three report lines each: a.mdb, middle, c.mdb.
    void putThreeRuns(const std::string& middle = "b.mdb") {
        for (const std::string& name : {std::string("a.mdb"), middle, std::string("c.mdb")})
            put(name, "rundb/normal-v2000.mdb");
    }
};

// A fault the reader of the middle of three databases commits, and what the
// search makes of it: during recognition test 1 it costs only that database,
// after it the run stops there.
struct FaultCase {
    const char* kind;
    const char* stage; // check, query or rows
    std::string said;  // the message after the file's escaped path
    bool stopsTheRun;
    const char* name = "b.mdb";
};

const std::string kUnreadable = " could not be read: the database reader ";
const std::string kLibraryLoss =
    " is damaged: the database library reports: error: reading page 9 failed.";

const FaultCase kFaultCases[] = {
    {"kill", "check", kUnreadable + "was ended by signal 9 (Killed)", false},
    {"segv", "check", kUnreadable + "was ended by signal 11 (Segmentation fault)", false},
    {"hang", "check", kUnreadable + "gave no answer within 500 ms", false},
    {"garbage", "check", kUnreadable + "sent a malformed answer", false},
    {"memory", "check", kUnreadable + "passed its memory limit of 512 MB", false},
    {"kill", "query", kUnreadable + "was ended by signal 9 (Killed)", true},
    {"segv", "query", kUnreadable + "was ended by signal 11 (Segmentation fault)", true},
    {"hang", "query", kUnreadable + "gave no answer within 500 ms", true},
    {"garbage", "query", kUnreadable + "sent a malformed answer", true},
    {"memory", "query", kUnreadable + "passed its memory limit of 512 MB", true},
    // Another program cuts the file short while its query reads it: the pages
    // past the new end are gone, and so is the database.
    {"shrink", "query", kUnreadable + "found the file cut short while reading it", true},
    // The library says it left a page unread only on its standard error: the
    // file is damaged, at the stage that read the page.
    {"loss", "check", kLibraryLoss, false, "b\nx.mdb"},
    {"loss", "rows", kLibraryLoss, true, "b\nx.mdb"},
    // A name that holds a line break is shown escaped, as everywhere.
    {"kill", "check", kUnreadable + "was ended by signal 9 (Killed)", false, "b\nx.mdb"},
};

// For gtest's report: "kill:check" rather than the case's bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) {
    *out << fault.kind << ":" << fault.stage;
}

class ReaderFaultTest : public SearchReadersTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(ReaderFaultTest, CostsItsDatabaseOrStopsTheRunThere) {
    const FaultCase& fault = GetParam();
    // A sanitizer build has no memory limit to pass.
    if (!kReaderMemoryLimitApplies && std::string(fault.kind) == "memory")
        GTEST_SKIP() << "no memory limit in this build";
    putThreeRuns(fault.name);
    // A reader that hangs is given up after 500 ms (a new reader gets 2 s more
    // for its start); the others keep the default, as a slow build may need it.
    if (std::string(fault.kind) == "hang")
        p.session.readers.timeLimit = 500ms;
    injectFault(std::string(fault.kind) + ":" + fault.stage + ":" + fault.name);
    const auto lines = search();

    const RecordedMessage failure{MessageIcon::Critical,
                                  escapedName(runs() + "/" + fault.name) + fault.said,
                                  fault.stopsTheRun ? "VarnexSearch" : "MiscCheckDatabaseTable"};
    if (fault.stopsTheRun) {
        EXPECT_EQ(lines.size(), 4u); // the heading and the lines of a.mdb
        EXPECT_EQ(ui.messages, std::vector<RecordedMessage>{failure});
        EXPECT_TRUE(searchFailed);
        EXPECT_FALSE(ui.busy());
        EXPECT_EQ(result().outcome, SearchOutcome::Stopped);
        EXPECT_EQ(result().files[2].status, SearchFileStatus::NotSearched);
    } else {
        EXPECT_EQ(lines.size(), 7u); // the heading and the lines of a.mdb and c.mdb
        EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{failure, summary(" 6")}));
        EXPECT_EQ(result().outcome, SearchOutcome::Completed);
        EXPECT_EQ(result().files[2].status, SearchFileStatus::Searched);
    }
    EXPECT_EQ(result().files[1].status, SearchFileStatus::Unreadable);
}

// "kill_check", "loss_rows_NameWithALineBreak", ...
std::string faultCaseName(const testing::TestParamInfo<FaultCase>& test) {
    const bool escaped = std::string(test.param.name) != "b.mdb";
    return std::string(test.param.kind) + "_" + test.param.stage +
           (escaped ? "_NameWithALineBreak" : "");
}

INSTANTIATE_TEST_SUITE_P(Faults, ReaderFaultTest, testing::ValuesIn(kFaultCases), faultCaseName);

// Every outcome a database can have, in one directory: the run must come out
// the same whatever the number of readers.
TEST_F(SearchReadersTest, AnyNumberOfReadersGivesWhatOneGives) {
    put("a.mdb", "rundb/normal-v2000.mdb");
    put("b.mdb", "rundb/not-a-database.mdb");
    put("c.mdb", "rundb/no-file-table.mdb");
    put("d.mdb", "rundb/beam-edge.mdb");
    put("e.mdb", "rundb/type-kestrum-lower.mdb");
    put("f.mdb", "rundb/zero-length.mdb");
    put("g.mdb", "rundb/normal-v2000.mdb");
    put("h.mdb", "rundb/null-oncount.mdb");
    put("i.mdb", "rundb/normal-v2000.mdb");

    struct Run {
        std::vector<std::string> lines, labels;
        std::vector<RecordedMessage> messages;
        std::vector<SearchFileStatus> statuses;
    };
    const auto runWith = [&](unsigned jobs) {
        p.session.readers.jobs = jobs;
        ui.messages.clear();
        status.labels.clear();
        Run run{search(), status.labels, ui.messages, {}};
        for (const SearchFileResult& file : result().files)
            run.statuses.push_back(file.status);
        return run;
    };
    const Run one = runWith(1);
    EXPECT_EQ(one.messages.size(), 3u); // two unreadable files, then the stop at h.mdb
    for (const unsigned jobs : {2u, 5u}) {
        SCOPED_TRACE(jobs);
        const Run many = runWith(jobs);
        EXPECT_EQ(many.lines, one.lines);
        EXPECT_EQ(many.labels, one.labels);
        EXPECT_EQ(many.messages, one.messages);
        EXPECT_EQ(many.statuses, one.statuses);
    }
}

// What the database library writes to standard error reaches the observer,
// not the terminal.
TEST_F(SearchReadersTest, TheLibrarysComplaintsAreTakenFromTheReader) {
    putThreeRuns();
    struct DiagnosticsRecorder : test::SearchRecorder {
        void fileDiagnostics(std::size_t index, const std::string& text) override {
            seen.emplace_back(index, text);
        }
        std::vector<std::pair<std::size_t, std::string>> seen;
    } diagnostics;
    injectFault("chatter:query:b.mdb");
    CommandSearchClick(p.failure, p.config, p.log, p.session, status, &diagnostics);

    EXPECT_EQ(diagnostics.seen, (std::vector<std::pair<std::size_t, std::string>>{
                                    {1, "mdb_init() is DEPRECATED and does nothing.\n"}}));
    EXPECT_EQ(diagnostics.result.outcome, SearchOutcome::Completed);
    EXPECT_EQ(diagnostics.result.files[1].status, SearchFileStatus::Searched);
}

// The desktop program's window stays responsive while a large database is read.
TEST_F(SearchReadersTest, TheWindowIsLetRunWhileTheSearchWaitsForAReader) {
    putThreeRuns();
    p.session.readers.timeLimit = 500ms;
    injectFault("hang:query:a.mdb");
    const int before = ui.processEventsCalls;
    search();

    EXPECT_GE(ui.keepResponsiveCalls, 10);        // 500 ms of waiting, at least every 20 ms
    EXPECT_EQ(ui.processEventsCalls - before, 2); // the status window's own two, no more
}

// Cancel pressed while a reader hangs in a database: the search stops without
// waiting for the reader's time limit, and the database stays not searched.
TEST_F(SearchReadersTest, ACancelDoesNotWaitForAHungReader) {
    for (const char* stage : {"check", "query"}) {
        SCOPED_TRACE(stage);
        putThreeRuns();
        p.session.readers.timeLimit = 60s; // far past any wait the run could make
        injectFault(std::string("hang:") + stage + ":b.mdb");
        recorder.onFileStarted = [&](std::size_t index, const std::string&) {
            if (index == 1)
                p.session.CancelRequested = true;
        };
        const auto lines = search();

        EXPECT_EQ(lines.size(), 4u); // the heading and the lines of a.mdb
        EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text; // no summary, no failure
        EXPECT_TRUE(searchFailed);
        EXPECT_FALSE(ui.busy());
        EXPECT_FALSE(status.visible);
        EXPECT_EQ(result().outcome, SearchOutcome::Cancelled);
        EXPECT_EQ(result().files[0].status, SearchFileStatus::Searched);
        EXPECT_EQ(result().files[1].status, SearchFileStatus::NotSearched);
        EXPECT_EQ(result().files[2].status, SearchFileStatus::NotSearched);
        std::filesystem::remove_all(runs());
        std::filesystem::create_directory(runs());
    }
}

// Under a descriptor limit that leaves room for two of the eight readers asked
// for, the run goes on with those and tells its observer so, once.
TEST_F(SearchReadersTest, FewerReadersThanAskedForAreToldOnce) {
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"})
        put(std::string(name) + ".mdb", "rundb/normal-v2000.mdb");
    p.session.readers.jobs = 8;
    struct LimitingRecorder : test::SearchRecorder {
        // After the walk, before the readers start.
        void reportStarted(const std::string& heading, float position) override {
            SearchRecorder::reportStarted(heading, position);
            limit.emplace(4); // two readers' worth
            lowered = limit->lowered();
        }
        void readersLimited(std::size_t working, std::size_t asked,
                            const std::string& reason) override {
            told.push_back({working, asked, reason});
        }
        void searchEnded(SearchOutcome outcome, const SearchTotals& totals) override {
            limit.reset();
            SearchRecorder::searchEnded(outcome, totals);
        }
        struct Told {
            std::size_t working, asked;
            std::string reason;
        };
        std::vector<Told> told;
        std::optional<test::DescriptorLimit> limit;
        bool lowered = false;
    } limiting;
    CommandSearchClick(p.failure, p.config, p.log, p.session, status, &limiting);

    ASSERT_TRUE(limiting.lowered);
    EXPECT_EQ(limiting.result.outcome, SearchOutcome::Completed);
    for (const SearchFileResult& file : limiting.result.files)
        EXPECT_EQ(file.status, SearchFileStatus::Searched) << file.path;
    ASSERT_EQ(limiting.told.size(), 1u);
    EXPECT_GE(limiting.told[0].working, 1u);
    EXPECT_LT(limiting.told[0].working, 8u);
    EXPECT_EQ(limiting.told[0].asked, 8u);
    EXPECT_EQ(limiting.told[0].reason.rfind("the database reader cannot be started: ", 0), 0u)
        << limiting.told[0].reason;
}

// A chain of directories below a directory whose whole path is longer than
// PATH_MAX; the path functions of the standard library cannot reach or
// remove it, so it is made and removed one directory at a time.
class DeepDirectories {
  public:
    DeepDirectories(const std::string& top, int levels) : top_(top), levels_(levels) {
        int dirFd = open(top.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        for (int i = 0; i < levels_ && dirFd >= 0; ++i) {
            mkdirat(dirFd, kName.c_str(), 0700);
            const int next = openat(dirFd, kName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            close(dirFd);
            dirFd = next;
            path_ += "/" + kName;
        }
        bottom_ = dirFd;
    }
    ~DeepDirectories() {
        for (int level = levels_; level > 0; --level) {
            const int dirFd = openAt(level - 1);
            unlinkat(dirFd, kName.c_str(), AT_REMOVEDIR);
            close(dirFd);
        }
        close(bottom_);
    }
    DeepDirectories(const DeepDirectories&) = delete;
    DeepDirectories& operator=(const DeepDirectories&) = delete;

    std::string bottom() const { return top_ + path_; }
    // Copies a fixture into the deepest directory; removed with the directories.
    void put(const std::string& name, const std::string& fixture) {
        std::ifstream in(test::testData(fixture), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const int fd = openat(bottom_, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
        files_.push_back(name);
    }

  private:
    int openAt(int level) const {
        int dirFd = open(top_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        for (int i = 0; i < level; ++i) {
            const int next = openat(dirFd, kName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            close(dirFd);
            dirFd = next;
        }
        if (level == levels_)
            for (const std::string& file : files_)
                unlinkat(dirFd, file.c_str(), 0);
        return dirFd;
    }
    inline static const std::string kName = std::string(200, 'd');
    std::string top_;
    std::string path_;
    int levels_;
    int bottom_ = -1;
    std::vector<std::string> files_;
};

TEST_F(SearchReadersTest, ADatabaseDeeperThanThePathLimitIsSearched) {
    put("a.mdb", "rundb/normal-v2000.mdb");
    DeepDirectories deep(runs(), PATH_MAX / 200 + 2);
    ASSERT_GT(deep.bottom().size(), static_cast<std::size_t>(PATH_MAX));
    deep.put("deep.mdb", "rundb/normal-v2000.mdb");
    deep.put("Deep.LDB", "rundb/zero-length.mdb"); // a lock file no program holds
    c.CheckRecurse.setChecked(true);
    const auto lines = search();

    EXPECT_EQ(lines.size(), 7u);
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{summary(" 6")}));
    ASSERT_EQ(result().files.size(), 2u);
    EXPECT_EQ(result().files[1].path, deep.bottom() + "/deep.mdb");
    EXPECT_EQ(result().files[1].status, SearchFileStatus::Searched);
}

TEST_F(SearchReadersTest, AReaderProgramThatCannotStartStopsTheRunNamingTheFile) {
    const std::string first = put("a.mdb", "rundb/normal-v2000.mdb");
    p.session.readers.program = runs() + "/no-such-reader";
    const auto lines = search();

    EXPECT_EQ(lines.size(), 1u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "VarnexSearch");
    EXPECT_EQ(ui.messages[0].text.rfind(first + " could not be read: the database reader " +
                                            runs() + "/no-such-reader cannot be started: ",
                                        0),
              0u)
        << ui.messages[0].text;
    EXPECT_EQ(result().outcome, SearchOutcome::Stopped);
}

} // namespace
} // namespace varnex
