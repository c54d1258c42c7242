#pragma once
// Comma-separated values as RFC 4180 has them: records end in CR LF; a field
// holding a comma, a double quote, CR or LF is enclosed in double quotes,
// with each double quote inside doubled.

#include "drift/CsvField.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace varnex::cli {

using drift::csvField;

void writeCsvRecord(std::ostream& out, const std::vector<std::string>& fields);

} // namespace varnex::cli
