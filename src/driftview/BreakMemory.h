#pragma once
// The break dates a user gave for one standard's criteria, kept for the next
// time in a small settings file (by default drift.ini in the user's
// configuration directory, Varnex/). A file that is not a regular one, or
// larger than any list of dates a user keeps, is neither read nor written.

#include <QString>

#include <vector>

namespace varnex::driftview {

class BreakMemory {
  public:
    // settingsFile empty: the user's configuration directory.
    explicit BreakMemory(QString settingsFile = {});

    // Whole days since calendar::kJetEpoch, ascending.
    std::vector<double> breaks(const QString& criteriaKey) const;
    void remember(const QString& criteriaKey, const std::vector<double>& days) const;

  private:
    QString file_;
};

} // namespace varnex::driftview
