#include "CliApplication.h"

#include <iostream>

namespace varnex::cli {

int run(int argc, char** argv) {
    return run(argc, argv, std::cout, std::cerr);
}

int run(int, char**, std::ostream&, std::ostream&) {
    return kExitOk;
}

} // namespace varnex::cli
