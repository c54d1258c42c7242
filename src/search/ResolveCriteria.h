#pragma once
// The search conditions as typed, resolved against the loaded installation
// into the search criteria, or refused with what was wrong. The one check of
// the conditions: the Search button shows a refusal as its message box, the
// command line as a usage error.

#include "rundb/SearchCriteria.h"

#include <optional>
#include <string>
#include <vector>

namespace varnex {

struct Configuration;

// The texts of the six conditions, as the search boxes hold them.
struct CriteriaInput {
    std::string element;      // a symbol of ElementTable
    std::string xrayLine;     // an x-ray line symbol
    std::string spectrometer; // a ScalerLabel; a tunable one begins with its motor number
    std::string crystal;      // a crystal the spectrometer carries
    std::string kilovolts;    // a number
    std::string standard;     // a number, rounded to a whole one
};

// The conditions in the order they are checked.
enum class CriteriaField { Element, XrayLine, Spectrometer, Crystal, Kilovolts, Standard };

struct CriteriaRefusal {
    CriteriaField field;
    std::string value; // the text refused, as given
    // The values the field takes, without blanks around them. Empty when the
    // value is a number too large for its field: failure then holds the
    // run-time failure storing it gave ("Overflow").
    std::vector<std::string> choices;
    std::string failure;
};

struct ResolvedCriteria {
    // Complete when nothing was refused; otherwise the fields of the
    // conditions checked before the refused one, the others as a fresh
    // SearchCriteria holds them.
    SearchCriteria criteria;
    std::optional<CriteriaRefusal> refusal;
    int elementRow = 0; // of ElementTable (from 1), once the element is resolved
    int xrayLine = 0;   // the x-ray line's number (from 1), once resolved
    int scaler = 0;     // the spectrometer's row of ScalerTable (from 1), once resolved
};

// Texts are compared trimmed and without regard to case and kept as typed,
// except the crystal, which is given as the spectrometer's table writes it.
// SampleType is 1 (a standard). Numbers are read as the Search button reads
// them: their leading number, 0 for none; no range is checked but the field's.
ResolvedCriteria resolveCriteria(const Configuration& config, const CriteriaInput& input);

} // namespace varnex
