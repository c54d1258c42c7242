#include "OutputCheck.h"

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

} // namespace varnex::cli
