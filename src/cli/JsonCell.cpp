/*
 * Writes a cell by its kind: text is quoted and escaped, while a number's text is passed on
 * unchanged and must already be valid JSON.
 */
#include "cli/JsonCell.h"

namespace varnex::cli {

void writeCell(JsonWriter& json, const Cell& cell) {
    switch (cell.kind) {
    case Cell::Kind::Text:
        return json.text(cell.value);
    case Cell::Kind::Number:
        return json.rawValue(cell.value);
    case Cell::Kind::Null:
        return json.null();
    }
}

} // namespace varnex::cli
