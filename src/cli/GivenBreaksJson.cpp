/*
 * Writes the breaks as an array in the order given; no breaks make an empty array, and an empty
 * note is still written as a member.
 */
#include "cli/GivenBreaksJson.h"

#include "drift/DriftAnalysis.h"

namespace varnex::cli {

void writeGivenBreaks(JsonWriter& json, const std::vector<drift::GivenBreak>& breaks) {
    json.beginArray();
    for (const drift::GivenBreak& given : breaks) {
        json.beginObject();
        json.key("date");
        json.text(drift::isoDate(given.day));
        json.key("note");
        json.text(given.note);
        json.endObject();
    }
    json.endArray();
}

} // namespace varnex::cli
