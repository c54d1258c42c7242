#pragma once
// The given breaks in the json summary: each an object with its "date" and
// its "note" (empty when the user wrote none).

#include "cli/JsonWriter.h"
#include "drift/GivenBreak.h"

#include <vector>

namespace varnex::cli {

void writeGivenBreaks(JsonWriter& json, const std::vector<drift::GivenBreak>& breaks);

} // namespace varnex::cli
