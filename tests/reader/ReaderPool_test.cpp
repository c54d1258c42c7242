#include "reader/ReaderPool.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace varnex {
namespace {

using namespace std::chrono_literals;

// The processes this one started, as the kernel lists them.
std::vector<pid_t> children() {
    std::vector<pid_t> pids;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(getpid()) + "/task")) {
        std::ifstream list(task.path() / "children");
        for (pid_t pid = 0; list >> pid;)
            pids.push_back(pid);
    }
    return pids;
}

// Ctrl-Z stops the search and its readers together; after `fg` a reader that
// was working when they stopped is not judged late for the time they stood.
TEST(ReaderPool, TheTimeTheSearchStoodStillCountsAgainstNoReader) {
    ReaderPoolSettings settings;
    settings.program = VARNEX_READER_PATH;
    settings.jobs = 1;
    settings.timeLimit = 300ms;
    const SearchCriteria criteria{"Si", "ka", "TAP", 1, 1, 14, 15.0f};
    const PathList files{test::testData("rundb/normal-v2000.mdb").string()};
    bool stopped = false;
    ReaderPool pool(settings, criteria, files, [&] {
        if (std::exchange(stopped, true))
            return;
        const std::vector<pid_t> readers = children();
        for (const pid_t pid : readers)
            kill(pid, SIGSTOP);
        // Longer than the time limit and the allowance for starting a reader.
        std::this_thread::sleep_for(2600ms);
        for (const pid_t pid : readers)
            kill(pid, SIGCONT);
    });
    const ReaderAnswer answer = pool.take(0);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(answer.outcome, ReaderOutcome::Searched) << answer.message;
}

} // namespace
} // namespace varnex
