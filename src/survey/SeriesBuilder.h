#pragma once
// One series as the survey gathers it, database by database: each row goes
// through the search's row rules as the search for the series would take
// it, numbered as that search numbers it within its database.

#include "survey/SeriesInstallation.h"
#include "survey/SurveyResult.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnex {
struct Configuration;
}

namespace varnex::survey {

struct SurveySettings;

class SeriesBuilder {
  public:
    SeriesBuilder(SeriesKey key, SeriesInstallation installation);

    // The next row of the series in the database files[fileIndex].
    void add(const Configuration& config, const SurveySettings& settings,
             CollectedMessages& messages, std::size_t fileIndex, const std::string& path,
             const RunQueryRow& row);

    // The series with its drift analysis and status; files are the survey's,
    // the rows' databases among them.
    SurveySeries finish(const SurveySettings& settings, const std::vector<SurveyFile>& files) &&;

  private:
    // The row's label in series_.labels, added when new.
    std::uint32_t labelOf(const RunQueryRow& row);

    SurveySeries series_;
    std::uint32_t label_ = 0;         // the label of the last row: most rows share it
    std::optional<std::size_t> file_; // the database the last row came from
    std::size_t rowInFile_ = 0;       // the rows of the series in it so far
};

} // namespace varnex::survey
