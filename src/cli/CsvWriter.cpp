/*
 * Joins the fields with commas after csvField has prepared each; an empty list gives a bare line
 * ending.
 */
#include "cli/CsvWriter.h"

namespace varnex::cli {

void writeCsvRecord(std::ostream& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out << ',';
        out << csvField(fields[i]);
    }
    out << "\r\n";
}

} // namespace varnex::cli
