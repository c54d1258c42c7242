#include "index/IndexLocation.h"

#include <cstdlib>

namespace varnex::index {

std::string defaultIndexFile() {
    // An empty or relative XDG_CACHE_HOME is to be ignored, as the base
    // directory rules say.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        return std::string(cache) + "/varnex/index.sqlite";
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return std::string(home) + "/.cache/varnex/index.sqlite";
    return {};
}

} // namespace varnex::index
