/*
 * Builds the members as escaped JSON text for callers to put between braces; for the name "path",
 * a path that is not UTF-8 adds "path_bytes".
 */
#include "cli/JsonPath.h"

#include "cli/Base64.h"
#include "cli/JsonWriter.h"
#include "platform/EscapedText.h"

namespace varnex::cli {

std::string pathMembers(const std::string& path, std::string_view name) {
    std::string members = jsonQuoted(name) + ":" + jsonQuoted(path);
    if (!isValidUtf8(path))
        members += "," + jsonQuoted(std::string(name) + "_bytes") + ":" + jsonQuoted(base64(path));
    return members;
}

} // namespace varnex::cli
