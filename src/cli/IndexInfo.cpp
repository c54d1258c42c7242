/*
 * Opens the chosen index, prints what it holds as lines of name and value, and returns an exit
 * status. Messages from opening go to err through the user interface, which keeps them out of the
 * listing.
 */
#include "cli/IndexInfo.h"

#include "commandline/ExitStatus.h"
#include "commandline/OutputCheck.h"
#include "index/RunIndex.h"
#include "platform/ConsoleUserInterface.h"
#include "platform/EscapedText.h"

#include <ostream>

namespace varnex::cli {

int printIndexInfo(const index::IndexChoice& choice, std::ostream& out, std::ostream& err,
                   const std::string& programName) {
    ConsoleUserInterface ui(err);
    const auto index = index::RunIndex::open(choice.file, [&ui](const std::string& text) {
        ui.showMessage(MessageIcon::Information, text, index::IndexMessageTitle);
    });
    // Without an index nothing is written to out.
    if (!index)
        return kExitSearchFailed;
    const index::IndexInfo info = index->info();
    out << "index: " << escapedName(info.file) << "\n"
        << "databases: " << info.databases << " (" << info.runDatabases << " run databases)\n"
        << "rows: " << info.rows << "\n"
        << "size: " << info.bytes << " bytes\n"
        << "check: " << index->check() << "\n";
    // Asked after the last line, so that a failure to write the listing decides the exit status.
    OutputCheck check(out);
    return check.toldFailure(err, programName) ? kExitOutputFailed : kExitOk;
}

} // namespace varnex::cli
