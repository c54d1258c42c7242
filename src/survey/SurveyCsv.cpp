#include "survey/SurveyCsv.h"

#include "drift/CsvField.h"
#include "drift/FixedText.h"
#include "survey/SeriesFigures.h"

#include <optional>
#include <sstream>

namespace varnex::survey {

namespace {

constexpr int kDecimals = 3; // as the statistics CSV writes its numbers

std::string number(const std::optional<double>& value) {
    return value ? drift::fixedText(*value, kDecimals) : std::string();
}

std::string date(const std::optional<double>& day) {
    return day ? drift::isoDate(*day) : std::string();
}

std::string kilovolts(float kv) {
    std::ostringstream text; // as the search's title and the statistics CSV write it
    text << kv;
    return text.str();
}

std::string joined(const std::vector<std::string>& reasons) {
    std::string text;
    for (const std::string& reason : reasons)
        text += (text.empty() ? "" : "; ") + reason;
    return text;
}

} // namespace

std::string surveyCsv(const std::vector<const SurveySeries*>& series) {
    std::string csv = "element,xray,spectrometer,crystal,kv,standard,rows,first,last,latest,mean,"
                      "rsd_percent,slope_percent_per_month,slope_error,last_break,status,reasons\n";
    for (const SurveySeries* s : series) {
        const SeriesFigures f = seriesFigures(*s);
        const std::vector<std::string> reasons =
            s->reason.empty() ? s->judgement.reasons : std::vector<std::string>{s->reason};
        const std::string fields[] = {s->key.element,
                                      s->key.xray,
                                      std::to_string(s->key.motor),
                                      s->key.crystal,
                                      kilovolts(s->key.kilovolts),
                                      std::to_string(s->key.standard),
                                      std::to_string(f.rows),
                                      date(f.firstDay),
                                      date(f.lastDay),
                                      number(f.latest),
                                      number(f.mean),
                                      number(f.rsdPercent),
                                      number(f.slopePercentPerMonth),
                                      number(f.slopeError),
                                      date(f.lastBreak),
                                      seriesStatusName(s->judgement.status),
                                      joined(reasons)};
        for (const std::string& field : fields)
            csv += drift::csvField(field) + (&field == &fields[std::size(fields) - 1] ? "\n" : ",");
    }
    return csv;
}

} // namespace varnex::survey
