#include "cli/OutputCheck.h"

#include <cerrno>
#include <cstring>

namespace varnex::cli {

bool OutputCheck::wrote() {
    if (problem_.empty() && out_.fail())
        problem_ = errno != 0 ? std::strerror(errno) : "write error";
    return problem_.empty();
}

bool OutputCheck::flush() {
    if (!problem_.empty())
        return false;
    errno = 0;
    out_.flush();
    return wrote();
}

bool OutputCheck::toldFailure(std::ostream& err, const std::string& programName) {
    if (wrote() && flush()) // a write that failed already is noted with its cause first
        return false;
    err << programName << ": cannot write to standard output: " << problem_ << "\n";
    return true;
}

} // namespace varnex::cli
