#pragma once
// Bytes as base64 text (RFC 4648, standard alphabet, padded with '='): how
// the json format carries a path whose bytes are not UTF-8.

#include <string>
#include <string_view>

namespace varnex::cli {

std::string base64(std::string_view bytes);

} // namespace varnex::cli
