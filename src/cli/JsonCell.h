#pragma once
// A cell of the row and series tables as a JSON value.

#include "cli/JsonWriter.h"
#include "cli/RowColumns.h"

namespace varnex::cli {

void writeCell(JsonWriter& json, const Cell& cell);

} // namespace varnex::cli
