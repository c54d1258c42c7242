#include "config/ini/IniKeyTable.h"

namespace varnex {

// A default of the wrong kind is a mistake in a key table, caught by the
// tests that read every table.
std::string defaultText(const Configuration& c, const KeyDefault& value) {
    if (const auto* text = std::get_if<const char*>(&value))
        return *text;
    if (const auto* choose = std::get_if<TextDefault>(&value))
        return (*choose)(c);
    throw std::logic_error("a text default is missing in a key table");
}

std::int32_t defaultInteger(const KeyDefault& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return *number;
    throw std::logic_error("an integer default is missing in a key table");
}

} // namespace varnex
