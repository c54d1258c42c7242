#pragma once
// The QC report of a survey as texts and drift analyses, ready to be laid
// out on pages: the first page tells what was surveyed, how and what came
// of it; each series then has a page of its own with its drift charts and
// tables. Qt-free, so that varnex-cli makes it and hands it to the plot
// module, which draws it (reportpdf).

#include "drift/DriftAnalysis.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace varnex::qcreport {

enum class Paper { A4, Letter };

// A table of texts, a heading above each column.
struct TextTable {
    std::vector<std::string> headings;
    std::vector<bool> alignRight; // of each column: numbers align right
    std::vector<std::vector<std::string>> rows;
    // The column of status words, if any: drawn in their colour.
    std::optional<std::size_t> statusColumn;
};

// One line of a list: what, and its value ("Searched directory", "/data/runs").
struct Entry {
    std::string label;
    std::string value;
};

struct SeriesPage {
    std::string title;  // names the series: element, line, spectrometer, crystal, kV, standard
    std::string status; // its status word, as the survey's outputs give it
    std::string reasons;
    std::vector<Entry> figures;    // rows, dates, latest, mean, RSD, slope, last break
    drift::DriftAnalysis analysis; // the charts are drawn from it
    TextTable statistics;          // one column per segment, one row per statistic
    TextTable breaks;              // given and suggested, with their notes
    TextTable rowsBeyond;          // the rows beyond the control limits
};

struct QcReport {
    std::string title;         // the document's title, on page 1
    std::string runningHeader; // at the top of every page
    std::vector<Entry> about;  // installation, directories, date range, made when and by what
    std::vector<Entry> criteria;
    std::vector<Entry> counts; // of each status, most worrying first
    TextTable series;          // the series, most worrying first
    // Said on page 1 in place of the series when the survey found none.
    std::string emptyNote;
    // Said below the table of series: which of them have no page.
    std::string tableNote;
    std::vector<SeriesPage> pages;
    Paper paper = Paper::A4;
};

// The paper of the user's locale (LC_PAPER): Letter where its width is that
// of Letter, else A4.
Paper localePaper();
// "a4", "letter"; and the paper a word names, if any.
const char* paperName(Paper paper);
bool readPaper(const std::string& word, Paper& paper);

} // namespace varnex::qcreport
