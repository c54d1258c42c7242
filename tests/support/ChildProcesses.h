#pragma once
// The processes this one started (the search's readers), as the kernel lists them.

#include <vector>

#include <sys/types.h>

namespace varnex::test {

std::vector<pid_t> childProcesses();

} // namespace varnex::test
