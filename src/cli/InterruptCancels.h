#pragma once
// Ctrl-C, and the polite ends a session or a service manager sends (SIGTERM,
// SIGHUP), ask the running search or survey to stop, so that the output is
// closed and marked incomplete; a second one ends the program as usual. The
// previous handling comes back afterwards.

#include <array>
#include <atomic>
#include <csignal>

namespace varnex::cli {

class InterruptCancels {
  public:
    // cancel is set at once from the handler, so that the run stops even
    // while it waits for a reader.
    explicit InterruptCancels(std::atomic<bool>& cancel);
    ~InterruptCancels();
    InterruptCancels(const InterruptCancels&) = delete;
    InterruptCancels& operator=(const InterruptCancels&) = delete;

  private:
    static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::array<bool, kSignals.size()> installed_{};
};

// The signal that interrupted the last run, 0 for none.
int interruptingSignal();

} // namespace varnex::cli
