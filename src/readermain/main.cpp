// varnex-reader: the process in which the search opens and reads run
// databases, so that a fault of the database library ends this process and
// not the search. Started by the search only:
//   varnex-reader --memory-limit BYTES
// with its socket to the search on descriptor 3 and its standard output and
// error on a file the search reads.

#include "reader/ReaderLoop.h"

#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include <sys/prctl.h>
#include <sys/resource.h>

int main(int argc, char** argv) {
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
    if (memoryLimit > 0) {
        const rlimit limit{memoryLimit, memoryLimit};
        setrlimit(RLIMIT_AS, &limit);
    }
    return varnex::runReader(SearchSocket, memoryLimit);
}
