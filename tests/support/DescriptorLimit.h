#pragma once
// A lowered limit on this process's open descriptors (RLIMIT_NOFILE), so that
// a test can show what the machine's limits do to the search's readers.

#include <sys/resource.h>

namespace varnex::test {

class DescriptorLimit {
  public:
    // Allows room descriptors more than are open now; restored when destroyed.
    explicit DescriptorLimit(int room);
    ~DescriptorLimit();
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

    bool lowered() const { return lowered_; }

  private:
    rlimit saved_{};
    bool lowered_ = false;
};

} // namespace varnex::test
