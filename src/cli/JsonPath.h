#pragma once
// A path in the json document, wherever it names one: the member `name`
// with its display form, and `name`_bytes with its bytes as base64 when they
// are not UTF-8 (the display form shows each such byte as U+FFFD, so that
// two paths could read alike).

#include <string>
#include <string_view>

namespace varnex::cli {

// The members as JSON text, without braces: "name":"...","name_bytes":"...".
std::string pathMembers(const std::string& path, std::string_view name);

} // namespace varnex::cli
