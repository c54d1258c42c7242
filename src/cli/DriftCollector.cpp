#include "DriftCollector.h"

#include "commandline/CliOptions.h"
#include "commandline/OptionValues.h"

#include <sstream>

namespace varnex::cli {

DriftCollector::DriftCollector(SearchOutput& target, const CliOptions& options,
                               bool summaryInDocument)
    : target_(target), summaryInDocument_(summaryInDocument) {
    settings_.breaks = options.breaks;
}

void DriftCollector::start(const SearchCriteria& criteria, bool useDeadtimeCorrection,
                           float theoreticalPosition) {
    title_ = searchTitle(criteria);
    target_.start(criteria, useDeadtimeCorrection, theoreticalPosition);
}

void DriftCollector::row(const SearchReportRow& row) {
    drift::DriftRow kept;
    if (row.dateTime)
        kept.day = jetDateDays(*row.dateTime);
    kept.intensity = row.onCountPerBeam;
    kept.offset = row.offset;
    kept.file = row.file;
    kept.reportLine = rows_.size();
    rows_.push_back(std::move(kept));
    target_.row(row);
}

void DriftCollector::finish(const SearchEnding& ending) {
    analysis_ = drift::analyseDrift(std::move(rows_), settings_);
    rows_.clear();
    analysis_.zeroBeamRows += static_cast<std::size_t>(ending.zeroBeamRows);
    SearchEnding told = ending;
    if (summaryInDocument_)
        told.summary = &analysis_;
    target_.finish(told);
}

std::string searchTitle(const SearchCriteria& c) {
    std::ostringstream title;
    title << "Standard " << c.StandardNumber << ": " << c.ElementSymbol << " " << c.XrayLine
          << ", spectrometer " << c.MotorNumber << ", " << c.SpectrometerCrystal << ", " << c.KeV
          << " kV";
    return title.str();
}

} // namespace varnex::cli
