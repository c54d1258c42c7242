#pragma once
// The QC report of a survey (qcreport/QcReport.h): what was surveyed and
// how, the series most worrying first with the count of each status, and a
// page for each series chosen, the most worrying first. varnex-cli's
// --report and the Survey window's Save Report PDF make it here.

#include "qcreport/QcReport.h"
#include "survey/SurveyRun.h"

#include <set>
#include <string>
#include <vector>

namespace varnex {
struct Configuration;
}

namespace varnex::survey {

// Who made the report, where and when: page 1's heading.
struct ReportOrigin {
    std::string installation;     // the installation's name
    std::string programDirectory; // where its configuration was read
    std::string madeAt;           // "2026-12-18 03:40 UTC"
    std::string madeBy;           // "varnex 1.4.0"
};

// The installation of config, made now by this program.
ReportOrigin reportOrigin(const Configuration& config);
// Now, as ReportOrigin::madeAt says it.
std::string madeAtNow();

// The series the report gives a page: those of the statuses wanted (all
// when none is), most worrying first.
std::vector<const SurveySeries*> seriesOfStatuses(const std::vector<const SurveySeries*>& series,
                                                  const std::set<SeriesStatus>& statuses);

// listed: the series page 1's table holds; paged: those given a page of
// their own. Both are put most worrying first, else kept in their order.
qcreport::QcReport surveyReport(const SurveyResult& result, const SurveySettings& settings,
                                std::vector<const SurveySeries*> listed,
                                std::vector<const SurveySeries*> paged, const ReportOrigin& origin,
                                qcreport::Paper paper);

} // namespace varnex::survey
