/*
 * Turns a search's report row into cells for the machine-readable outputs. kRowColumns is built
 * from drift::kReportColumns, so both lists share their names and order. Each entry's function
 * hands its own column to cellOf, which picks the row's field and wraps it as text, number or
 * null. Numbers become text here, so a writer need not format them again.
 */
#include "cli/RowColumns.h"

#include "cli/CliSearchNumbers.h"
#include "misc/Format.h"
#include "misc/Numbers.h"

#include <cmath>
#include <utility>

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
// As number(float), but through storedNumberText; the motor, the kilovolts and the standard go
// this way.
Cell stored(double value) {
    return std::isfinite(value) ? number(storedNumberText(value)) : nothing();
}

Cell cellOf(drift::ReportColumn column, const SearchReportRow& r) {
    using drift::ReportColumn;
    // There is no default label, so a compiler that warns about unhandled enum values points at a
    // column added to the drift list without a case here.
    switch (column) {
    case ReportColumn::File:
        return text(r.file);
    case ReportColumn::DateTime:
        return r.dateTime ? text(IsoDateTime(*r.dateTime)) : nothing();
    case ReportColumn::Symbol:
        return text(r.symbol);
    case ReportColumn::Xray:
        return text(r.xray);
    case ReportColumn::Motor:
        return stored(r.motor);
    case ReportColumn::Crystal:
        return text(r.crystal);
    case ReportColumn::Kilovolts:
        return stored(r.kilovolts);
    case ReportColumn::Standard:
        return stored(r.standard);
    case ReportColumn::OnCount:
        return number(r.onCount);
    case ReportColumn::OnCountRaw:
        return number(r.onCountRaw);
    case ReportColumn::Deadtime:
        return r.deadtime ? number(*r.deadtime) : nothing();
    case ReportColumn::Beam:
        return number(r.beam);
    case ReportColumn::OnCountPerBeam:
        return number(r.onCountPerBeam);
    case ReportColumn::OnPeak:
        return number(r.onPeak);
    case ReportColumn::Offset:
        return number(r.offset);
    }
    return nothing();
}

// The index is a template argument, so each lambda captures nothing and converts to the plain
// function pointer that RowColumn holds.
template <std::size_t... I> auto rowColumns(std::index_sequence<I...>) {
    return std::array<RowColumn, sizeof...(I)>{
        {{drift::kReportColumns[I].name,
          [](const SearchReportRow& r) { return cellOf(drift::kReportColumns[I].column, r); }}...}};
}

} // namespace

const std::array<RowColumn, drift::kReportColumns.size()> kRowColumns =
    rowColumns(std::make_index_sequence<drift::kReportColumns.size()>());

} // namespace varnex::cli
