#pragma once
// The breaks a user gave for one standard's criteria, each with its note,
// kept for the next time in a small settings file (by default drift.ini in the user's
// configuration directory, Varnex/). A file that is not a regular one, or
// larger than any list of dates a user keeps, is neither read nor written.

#include "drift/GivenBreak.h"

#include <QString>

#include <vector>

namespace varnex::driftview {

class BreakMemory {
  public:
    // settingsFile empty: the user's configuration directory.
    explicit BreakMemory(QString settingsFile = {});

    // On whole days since calendar::kJetEpoch, ascending. A list of dates
    // alone, as the file held before breaks had notes, reads as breaks without.
    std::vector<drift::GivenBreak> breaks(const QString& criteriaKey) const;
    void remember(const QString& criteriaKey, const std::vector<drift::GivenBreak>& breaks) const;

  private:
    QString file_;
};

} // namespace varnex::driftview
