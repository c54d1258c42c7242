/*
 * Quotes a field only where CSV needs it: plain text passes unchanged, while a"b becomes "a""b".
 */
#include "drift/CsvField.h"

namespace varnex::drift {

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char ch : text)
        quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return quoted + "\"";
}

} // namespace varnex::drift
