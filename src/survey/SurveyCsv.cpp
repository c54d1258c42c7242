/*
 * Writes one header line and then one line per series, ended by CR LF. Each line takes the
 * identity of the series from its key, the statistics from seriesFigures and the status from its
 * judgement, all turned into text before drift::csvField makes a field of each. A value that is
 * absent becomes an empty field, so the columns stay in place.
 */
#include "survey/SurveyCsv.h"

#include "drift/CsvField.h"
#include "misc/Numbers.h"
#include "survey/SeriesFigures.h"

#include <cmath>
#include <optional>

namespace varnex::survey {

namespace {

// As varnex-cli --survey --format csv writes its values.
std::string number(const std::optional<double>& value) {
    // Infinity and NaN are written like a missing value, as an empty field.
    return value && std::isfinite(*value) ? ShortestNumberText(*value) : std::string();
}

std::string date(const std::optional<double>& day) {
    return day ? drift::isoDate(*day) : std::string();
}

} // namespace

std::string surveyCsv(const std::vector<const SurveySeries*>& series) {
    // These 18 names and the 18 entries of fields below are matched by position alone: a column
    // added or moved in one must be added or moved in the other.
    std::string csv = "element,xray,spectrometer,crystal,kev,standard,rows,rows_found,first,last,"
                      "latest,mean,rsd_percent,slope_percent_per_month,slope_error,last_break,"
                      "status,reasons\r\n";
    for (const SurveySeries* s : series) {
        const SeriesFigures f = seriesFigures(*s);
        const std::string fields[] = {s->key.element,
                                      s->key.xray,
                                      f.spectrometer,
                                      s->key.crystal,
                                      number(double{s->key.kilovolts}),
                                      std::to_string(s->key.standard),
                                      std::to_string(f.rows),
                                      std::to_string(s->rowsFound),
                                      date(f.firstDay),
                                      date(f.lastDay),
                                      number(f.latest),
                                      number(f.mean),
                                      number(f.rsdPercent),
                                      number(f.slopePercentPerMonth),
                                      number(f.slopeError),
                                      date(f.lastBreak),
                                      seriesStatusName(s->judgement.status),
                                      f.reasons};
        // The loop must go by reference: the last field is recognised by its address, which a copy
        // would not share, and it ends the line instead of taking a comma.
        for (const std::string& field : fields)
            csv +=
                drift::csvField(field) + (&field == &fields[std::size(fields) - 1] ? "\r\n" : ",");
    }
    return csv;
}

} // namespace varnex::survey
