#include "cli/CliSearchObserver.h"

#include "commandline/CliOptions.h"
#include "commandline/OutputCheck.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace varnex::cli {
namespace {

// Fewer readers than asked for: one line on standard error in the program's
// own voice, left out by --quiet like every information message.
TEST(CliSearchObserver, TellsOnStandardErrorHowManyReadersWork) {
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet);
        struct Output : SearchObserver {
            void readersLimited(std::size_t, std::size_t, const std::string&) override { ++told; }
            int told = 0;
        } output;
        std::ostringstream out, err;
        OutputCheck check(out);
        CliOptions options;
        options.quiet = quiet;
        CliSearchObserver observer(output, check, options, nullptr, err, "varnex-cli");
        observer.readersLimited(2, 8, "the database reader cannot be started: Too many open files");

        EXPECT_EQ(err.str(), quiet ? ""
                                   : "varnex-cli: 2 of 8 database readers could be started: the "
                                     "database reader cannot be started: Too many open files\n");
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(output.told, 1); // passed on, as every call
    }
}

} // namespace
} // namespace varnex::cli
