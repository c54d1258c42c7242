#pragma once
// Help context numbers of the program's windows, kept by the suite in
// "KESTRUMHLP.INI" in the program directory: one section per program (its
// executable name), one integer key per window.

#include <cstdint>
#include <string>

namespace varnex {

struct FailureReporter;

// Where a program's numbers are kept.
struct HelpContextSource {
    std::string ProgramDirectory; // ends in '/'
    std::string ProgramName;      // the section: the executable's name
};

// The window's number: its own key, else the program's "FormMAIN" key, else 1
// (also when the file is missing). A value beyond 16 bits shows the critical
// "IOGetHelpContextID" box, sets ErrorFlag and gives the number reached so far.
std::int16_t IOGetHelpContextID(FailureReporter& failure, const HelpContextSource& source,
                                const std::string& windowKey);

} // namespace varnex
