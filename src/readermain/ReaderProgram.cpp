#include "readermain/ReaderProgram.h"

#include "platform/StandardDescriptors.h"
#include "reader/ReaderMemoryLimit.h"
#include "reader/ReaderProtocol.h"

#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Databases are read through a mapping of the file: a page past its end,
// after another program cut the file short, cannot be read. That database is
// lost, not the search: the exit status tells the search why.
extern "C" void onBusError(int) {
    _exit(varnex::ReaderExitFileShrank);
}

} // namespace

namespace varnex {

int runReaderProgram(int argc, char** argv, const ReaderStageHook& atStage) {
    holdStandardDescriptors();
    constexpr int SearchSocket = 3;
    std::uint64_t memoryLimit = 0;
    if (argc != 3 || std::string_view(argv[1]) != "--memory-limit" ||
        std::from_chars(argv[2], argv[2] + std::string_view(argv[2]).size(), memoryLimit).ec !=
            std::errc()) {
        std::fputs("varnex-reader is started by the search of varnex and varnex-cli only\n",
                   stderr);
        return 2;
    }
    // Ends with the search, even when stuck inside the library.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (memoryLimit > 0 && kReaderMemoryLimitApplies) {
        const rlimit limit{memoryLimit, memoryLimit};
        setrlimit(RLIMIT_AS, &limit);
    }
    std::signal(SIGBUS, onBusError);
    // The library's complaints on standard output reach the capture file at
    // once, with the stage of the database that caused them.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    return runReader(SearchSocket, memoryLimit, atStage);
}

} // namespace varnex

#if defined(__SANITIZE_ADDRESS__)
// A fault of the database library ends the reader with its signal, as in any
// other build, so that the search reports it the same way.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_abort=0";
}
#endif
