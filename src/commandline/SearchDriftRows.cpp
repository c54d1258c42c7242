/*
 * Converts finished search rows into drift rows and writes the search criteria out as a title, a
 * key, CSV columns and a file stem. Each drift row carries the values to analyse, the number of
 * its report line and a copy of the stored measurement. The text functions read the same criteria
 * fields but differ in order and punctuation.
 */
#include "commandline/SearchDriftRows.h"

#include "commandline/OptionValues.h"

#include <cctype>
#include <sstream>
#include <utility>

namespace varnex::cli {

drift::DriftRow searchDriftRow(SearchReportRow row, std::size_t reportLine) {
    drift::DriftRow kept;
    // A row without a DateTime keeps the day a new DriftRow starts with.
    if (row.dateTime)
        kept.day = jetDateDays(*row.dateTime);
    kept.intensity = row.onCountPerBeam;
    kept.offset = row.offset;
    kept.file = std::move(row.file);
    kept.reportLine = reportLine;
    // The values go in by position, so their order must follow StoredMeasurement. The moves empty
    // only this function's own copy of the row.
    kept.stored =
        drift::StoredMeasurement{row.dateTime,        row.standard,   std::move(row.symbol),
                                 std::move(row.xray), row.motor,      std::move(row.crystal),
                                 row.kilovolts,       row.onCountRaw, row.beam,
                                 row.onPeak,          row.deadtime};
    return kept;
}

std::vector<drift::DriftRow> searchDriftRows(const std::vector<SearchReportRow>& rows) {
    std::vector<drift::DriftRow> kept;
    kept.reserve(rows.size());
    // The size before the push is the row's number: the first row gets 0, the second 1. Each row
    // is copied into the call, so the caller's rows stay whole.
    for (const SearchReportRow& row : rows)
        kept.push_back(searchDriftRow(row, kept.size()));
    return kept;
}

std::string searchTitle(const SearchCriteria& c) {
    std::ostringstream title;
    title << "Standard " << c.StandardNumber << ": " << c.ElementSymbol << " " << c.XrayLine
          << ", spectrometer " << c.MotorNumber << ", " << c.SpectrometerCrystal << ", " << c.KeV
          << " kV";
    return title.str();
}

std::string searchCriteriaKey(const SearchCriteria& c) {
    std::ostringstream key;
    key << c.ElementSymbol << " " << c.XrayLine << " " << c.MotorNumber << " "
        << c.SpectrometerCrystal << " " << c.KeV << " kV standard " << c.StandardNumber;
    return key.str();
}

std::vector<drift::LeadingColumn> searchCriteriaColumns(const SearchCriteria& c) {
    // A stream writes 15.0 as "15", where std::to_string would give "15.000000".
    std::ostringstream kev;
    kev << c.KeV;
    return {{"element", c.ElementSymbol},
            {"xray", c.XrayLine},
            {"spectrometer", std::to_string(c.MotorNumber)},
            {"crystal", c.SpectrometerCrystal},
            {"kev", kev.str()},
            {"standard", std::to_string(c.StandardNumber)}};
}

std::string searchFileStem(const SearchCriteria& c) {
    std::ostringstream stem;
    stem << c.ElementSymbol << "-" << c.XrayLine << "-" << c.MotorNumber << "-"
         << c.SpectrometerCrystal << "-" << c.KeV << "kV-std" << c.StandardNumber;
    std::string name = stem.str();
    // The installation's names may hold anything: nothing of it makes a path.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '.' && ch != '_')
            ch = '_';
    return name;
}

} // namespace varnex::cli
