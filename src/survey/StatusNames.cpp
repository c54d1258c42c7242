/*
 * Turns statuses and outcomes into the fixed words of the outputs, and a status word back into its
 * value by trying it against the same words, so the two directions cannot drift apart.
 */
#include "survey/SeriesStatus.h"
#include "survey/SurveyResult.h"

namespace varnex::survey {

const char* seriesStatusName(SeriesStatus status) {
    switch (status) {
    case SeriesStatus::Out:
        return "out";
    case SeriesStatus::Warn:
        return "warn";
    case SeriesStatus::Unknown:
        return "unknown";
    case SeriesStatus::TooFew:
        return "too-few";
    case SeriesStatus::Ok:
        break;
    }
    return "ok";
}

std::optional<SeriesStatus> seriesStatusNamed(std::string_view name) {
    // A status missing from this list would have a word that is not recognised here. The match is
    // exact: "Out" or an empty name gives nullopt.
    for (const SeriesStatus status : {SeriesStatus::Out, SeriesStatus::Warn, SeriesStatus::Unknown,
                                      SeriesStatus::TooFew, SeriesStatus::Ok})
        if (name == seriesStatusName(status))
            return status;
    return std::nullopt;
}

const char* surveyOutcomeName(SurveyOutcome outcome) {
    switch (outcome) {
    case SurveyOutcome::Completed:
        return "completed";
    case SurveyOutcome::Incomplete:
        return "incomplete";
    case SurveyOutcome::Refused:
        return "refused";
    case SurveyOutcome::Cancelled:
        break;
    }
    return "cancelled";
}

} // namespace varnex::survey
