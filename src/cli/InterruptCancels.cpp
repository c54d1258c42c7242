#include "cli/InterruptCancels.h"

namespace varnex::cli {

namespace {

// What a signal handler may touch: lock-free atomics and sig_atomic_t.
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<std::atomic<bool>*>::is_always_lock_free);

volatile std::sig_atomic_t interrupted = 0;
// The running search's cancel request while the handler is installed.
std::atomic<std::atomic<bool>*> cancelOnInterrupt = nullptr;

extern "C" void onInterrupt(int signalNumber) {
    interrupted = signalNumber;
    if (std::atomic<bool>* cancel = cancelOnInterrupt.load())
        cancel->store(true);
}

} // namespace

InterruptCancels::InterruptCancels(std::atomic<bool>& cancel) {
    interrupted = 0;
    cancelOnInterrupt = &cancel;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // SA_RESTART: a write blocked on a slow reader (a pager) goes on after Ctrl-C.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        installed_[i] = sigaction(kSignals[i], &action, &previous_[i]) == 0;
}

InterruptCancels::~InterruptCancels() {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (installed_[i])
            sigaction(kSignals[i], &previous_[i], nullptr);
    cancelOnInterrupt = nullptr;
}

int interruptingSignal() {
    return interrupted;
}

} // namespace varnex::cli
