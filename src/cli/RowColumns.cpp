#include "cli/RowColumns.h"

#include "cli/CliSearchNumbers.h"
#include "misc/Format.h"
#include "misc/Numbers.h"

#include <cmath>

namespace varnex::cli {

namespace {

Cell text(std::string value) {
    return {Cell::Kind::Text, std::move(value)};
}
Cell nothing() {
    return {Cell::Kind::Null, {}};
}
Cell number(std::string token) {
    return {Cell::Kind::Number, std::move(token)};
}
// A value that is not finite (an overflowing correction) has no number text.
Cell number(float value) {
    return std::isfinite(value) ? number(ShortestNumberText(value)) : nothing();
}
Cell stored(double value) {
    return std::isfinite(value) ? number(storedNumberText(value)) : nothing();
}

} // namespace

const std::array<RowColumn, 15> kRowColumns{{
    {"file", [](const SearchReportRow& r) { return text(r.file); }},
    {"datetime",
     [](const SearchReportRow& r) {
         return r.dateTime ? text(IsoDateTime(*r.dateTime)) : nothing();
     }},
    {"symbol", [](const SearchReportRow& r) { return text(r.symbol); }},
    {"xray", [](const SearchReportRow& r) { return text(r.xray); }},
    {"motor", [](const SearchReportRow& r) { return stored(r.motor); }},
    {"crystal", [](const SearchReportRow& r) { return text(r.crystal); }},
    {"kilovolts", [](const SearchReportRow& r) { return stored(r.kilovolts); }},
    {"standard", [](const SearchReportRow& r) { return stored(r.standard); }},
    {"oncount", [](const SearchReportRow& r) { return number(r.onCount); }},
    {"oncount_raw", [](const SearchReportRow& r) { return number(r.onCountRaw); }},
    {"deadtime",
     [](const SearchReportRow& r) { return r.deadtime ? number(*r.deadtime) : nothing(); }},
    {"beam", [](const SearchReportRow& r) { return number(r.beam); }},
    {"oncount_per_beam", [](const SearchReportRow& r) { return number(r.onCountPerBeam); }},
    {"onpeak", [](const SearchReportRow& r) { return number(r.onPeak); }},
    {"offset", [](const SearchReportRow& r) { return number(r.offset); }},
}};

} // namespace varnex::cli
