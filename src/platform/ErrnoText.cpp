#include "platform/ErrnoText.h"

#include <cstring>

namespace varnex {

std::string errnoText(int error) {
    // GNU strerror_r: the same words as strerror, safe beside other threads.
    char buffer[256];
    return strerror_r(error, buffer, sizeof buffer);
}

} // namespace varnex
