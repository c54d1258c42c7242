#pragma once
// What the loaded installation makes of a series: the spectrometer that
// measured it, and whether a search for it can run at all. A series the
// installation does not know gets the message the Search button would show
// (an element, line, crystal or spectrometer it does not have) or that the
// search would stop with (no theoretical position), as its reason.

#include "search/ResolveCriteria.h"
#include "survey/SeriesKey.h"

#include <string>

namespace varnex {
struct Configuration;
}

namespace varnex::survey {

class CollectedMessages;

struct SeriesInstallation {
    std::string spectrometer; // the label; empty when none has the motor
    std::string reason;       // empty when a search for the series runs
    float theoreticalPosition = 0;
};

// The search boxes set to the series, as a user would type them: the
// spectrometer by its label (its motor number when the installation has no
// spectrometer for it).
CriteriaInput seriesCriteriaInput(const SeriesKey& key, const std::string& spectrometer);

SeriesInstallation seriesInstallation(const Configuration& config, const SeriesKey& key,
                                      CollectedMessages& messages);

} // namespace varnex::survey
