// varnex-reader-faulty: varnex-reader that commits the fault its environment
// names (see InjectedFault.h). Built for the tests only and started by them
// in place of varnex-reader; never installed.

#include "reader/InjectedFault.h"
#include "readermain/ReaderProgram.h"

#include <cstdlib>

int main(int argc, char** argv) {
    using namespace varnex;
    const char* text = std::getenv(test::kReaderFaultVariable);
    const std::optional<test::ReaderFault> fault = test::parseReaderFault(text ? text : "");
    return runReaderProgram(argc, argv,
                            [&](ReaderStage stage, const std::string& path, int socket) {
                                if (fault)
                                    test::commitReaderFault(*fault, stage, path, socket);
                            });
}
