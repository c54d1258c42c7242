#include "support/DescriptorLimit.h"

#include "platform/RuntimeFailure.h"

#include <filesystem>

namespace varnex::test {

DescriptorLimit::DescriptorLimit(int room) {
    // The sanitizer's type check needs descriptors (a pipe) the first time it
    // meets a type: it meets the readers' start failure here, before the limit.
    try {
        throw RuntimeFailure("a reader that cannot be started");
    } catch (const RuntimeFailure& failure) {
        (void)failure.what(); // as the reader pool takes its reason
    }
    if (getrlimit(RLIMIT_NOFILE, &saved_) != 0)
        return;
    int open = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++open;
    rlimit low = saved_;
    low.rlim_cur = static_cast<rlim_t>(open + room);
    lowered_ = setrlimit(RLIMIT_NOFILE, &low) == 0;
}

DescriptorLimit::~DescriptorLimit() {
    if (lowered_)
        setrlimit(RLIMIT_NOFILE, &saved_);
}

} // namespace varnex::test
