#include "reader/ReaderPool.h"

#include "support/ChildProcesses.h"
#include "support/DescriptorLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace varnex {
namespace {

using namespace std::chrono_literals;

// Ctrl-Z stops the search and its readers together; after `fg` a reader that
// was working when they stopped is not judged late for the time they stood.
TEST(ReaderPool, TheTimeTheSearchStoodStillCountsAgainstNoReader) {
    // A reader that takes half a second to start is still at work when the
    // search first waits for it.
    test::TempDir dir;
    dir.write("slow-reader",
              std::string("#!/bin/sh\nsleep 0.5\nexec '") + VARNEX_READER_PATH + "' \"$@\"\n");
    std::filesystem::permissions(dir.path() / "slow-reader", std::filesystem::perms::owner_all);
    ReaderPoolSettings settings;
    settings.program = (dir.path() / "slow-reader").string();
    settings.jobs = 1;
    settings.timeLimit = 300ms;
    const SearchCriteria criteria{"Si", "ka", "TAP", 1, 1, 14, 15.0f};
    const PathList files{test::testData("rundb/normal-v2000.mdb").string()};
    bool stopped = false;
    ReaderPool pool(settings, criteria, files, [&] {
        if (std::exchange(stopped, true))
            return;
        const std::vector<pid_t> readers = test::childProcesses();
        for (const pid_t pid : readers)
            kill(pid, SIGSTOP);
        // Longer than the time limit and the allowance for starting a reader.
        std::this_thread::sleep_for(2600ms);
        for (const pid_t pid : readers)
            kill(pid, SIGCONT);
    });
    const std::optional<ReaderAnswer> answer = pool.take(0);
    EXPECT_TRUE(stopped);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, ReaderOutcome::Searched) << answer->message;
}

// Under a descriptor limit that leaves room for two readers of the eight
// asked for, the two read every database: no database fails for a reader
// that could not be started. The pool says how many work.
TEST(ReaderPool, GoesOnWithTheReadersTheMachineGives) {
    ReaderPoolSettings settings;
    settings.program = VARNEX_READER_PATH;
    settings.jobs = 8;
    const SearchCriteria criteria{"Si", "ka", "TAP", 1, 1, 14, 15.0f};
    PathList files;
    for (int i = 0; i < 8; ++i)
        files.push_back(test::testData("rundb/normal-v2000.mdb").string());
    std::vector<std::optional<ReaderAnswer>> answers;
    std::optional<ReaderShortfall> shortfall;
    {
        const test::DescriptorLimit limit(4); // two readers hold two descriptors each
        ASSERT_TRUE(limit.lowered());
        ReaderPool pool(settings, criteria, files, [] {});
        for (std::size_t i = 0; i < files.size(); ++i)
            answers.push_back(pool.take(i));
        shortfall = pool.shortfall();
    }
    for (const std::optional<ReaderAnswer>& answer : answers) {
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->outcome, ReaderOutcome::Searched) << answer->message;
    }
    ASSERT_TRUE(shortfall);
    EXPECT_GE(shortfall->working, 1u);
    EXPECT_LT(shortfall->working, 8u);
    EXPECT_EQ(shortfall->asked, 8u);
    EXPECT_EQ(shortfall->reason.rfind("the database reader cannot be started: ", 0), 0u)
        << shortfall->reason;
}

// Readers started as asked for: nothing to tell.
TEST(ReaderPool, AllReadersStartedIsNoShortfall) {
    ReaderPoolSettings settings;
    settings.program = VARNEX_READER_PATH;
    settings.jobs = 2;
    const PathList files{test::testData("rundb/normal-v2000.mdb").string(),
                         test::testData("rundb/normal-v2000.mdb").string()};
    ReaderPool pool(settings, SearchCriteria{"Si", "ka", "TAP", 1, 1, 14, 15.0f}, files, [] {});
    ASSERT_TRUE(pool.take(0));
    EXPECT_FALSE(pool.shortfall());
}

// With no reader at all, each database fails with the reason.
TEST(ReaderPool, WithNoReaderTheDatabaseFailsWithTheReason) {
    ReaderPoolSettings settings;
    settings.program = "/nonexistent/varnex-reader";
    const PathList files{test::testData("rundb/normal-v2000.mdb").string()};
    ReaderPool pool(settings, SearchCriteria{}, files, [] {});
    const std::optional<ReaderAnswer> answer = pool.take(0);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, ReaderOutcome::Failed);
    EXPECT_NE(answer->message.find("cannot be started: No such file or directory"),
              std::string::npos)
        << answer->message;
}

} // namespace
} // namespace varnex
