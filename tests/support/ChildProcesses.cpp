/*
 * Gathers the process ids from the children file of each thread of this process under /proc.
 */
#include "support/ChildProcesses.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace varnex::test {

std::vector<pid_t> childProcesses() {
    std::vector<pid_t> pids;
    // Each thread lists the children it started.
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(getpid()) + "/task")) {
        // A file that cannot be opened adds nothing, since the first extraction fails.
        std::ifstream list(task.path() / "children");
        for (pid_t pid = 0; list >> pid;)
            pids.push_back(pid);
    }
    return pids;
}

} // namespace varnex::test
