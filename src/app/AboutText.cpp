/*
 * Builds the about box's texts and looks up a program's icon number. The functions share no
 * changing state: aboutText assembles its lines through one local helper, disclaimerText returns a
 * fixed text, and programIconNumber works from a name's place in the program table, so the table's
 * order must match the icon list.
 */
#include "app/AboutText.h"

#include "misc/Lookup.h"
#include "misc/Numbers.h"

#include <array>
#include <string_view>

namespace varnex::app {

namespace {

// The suite's programs in the order of its icon list; this program is
// entry 5, the suite itself entry 7.
constexpr std::array<std::string_view, 20> kSuitePrograms{
    "Acquire",  "Analyse",  "Calibrate", "Standards", "Varnex",  "Imager",    "Kestrum",
    "Spectra",  "Matrices", "Remote",    "Stage",     "Peaking", "Wavescan",  "Counter",
    "Position", "Profile",  "Export",    "Monitor",   "Column",  "Configure",
};

constexpr const char* kLineEnd = "\r\n";

} // namespace

std::string aboutText(const std::string& executableName, float programVersion) {
    std::string text;
    // Appends to text by reference and ends the last line too, so the result finishes with CR LF
    // and an empty argument gives a blank line.
    const auto line = [&text](const std::string& l) { text += l + kLineEnd; };
    line("Program " + executableName + " v. " + NumberText(programVersion));
#if defined(__x86_64__) || defined(__aarch64__)
    line("64 Bit for Linux");
#else
    line("32 Bit for Linux");
#endif
    line("");
    line("Written by the Varnex developers");
    line("Free software: see the project's licence for the rights in it");
    line("With thanks to everyone who has advised on the suite,");
    line("to the operators who have tested it on their instruments,");
    line("and to those who have helped with its hardware interfaces:");
    line("the run database format, the spectrometer tables,");
    line("the counter and motor interfaces, the detector data,");
    line("the calibration files and the x-ray line data,");
    line("the microanalysis community that keeps such data open,");
    line("and the authors of the free libraries it is built on,");
    line("among them Qt and mdbtools.");
    line("");
    line("For Technical Support and Sales");
    line("The Varnex developers, through the project's issue tracker");
    line("(see README.md of the source distribution)");
    line("or");
    line("The Varnex developers");
    line("E-mail: varnex@localhost");
    return text;
}

std::string disclaimerText() {
    // The adjacent literals join into one string whose only line breaks are the two between the
    // paragraphs; wrapping the rest is left to whoever shows it.
    return "IN NO EVENT SHALL THE AUTHORS OR DISTRIBUTORS BE LIABLE TO ANY PARTY FOR DIRECT, "
           "INDIRECT, SPECIAL, INCIDENTAL OR CONSEQUENTIAL DAMAGES ARISING OUT OF THE USE OF THIS "
           "SOFTWARE, ITS DOCUMENTATION OR ANY DERIVATIVES THEREOF, EVEN IF THE AUTHORS HAVE BEEN "
           "ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.\r\n\r\n"
           "THE AUTHORS AND DISTRIBUTORS SPECIFICALLY DISCLAIM ANY WARRANTIES, INCLUDING, BUT NOT "
           "LIMITED TO, THE IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR "
           "PURPOSE. THIS SOFTWARE IS PROVIDED ON AN \"AS IS\" BASIS, AND THE AUTHORS AND "
           "DISTRIBUTORS HAVE NO OBLIGATION TO PROVIDE MAINTENANCE, SUPPORT, UPDATES, "
           "ENHANCEMENTS OR MODIFICATIONS.";
}

int programIconNumber(const std::string& programName) {
    // A name that is not in the table keeps this value. Kestrum, at index 6, arrives at the same 7
    // through the loop.
    int number = kSuiteIcon;
    // The table counts from 0 and the icons from 1: Varnex at index 4 gives 5. Inserting an entry
    // shifts the numbers of those after it.
    for (std::size_t i = 0; i < kSuitePrograms.size(); ++i)
        if (MiscStringsAreSame(programName, std::string(kSuitePrograms[i])))
            number = static_cast<int>(i) + 1;
    return number;
}

} // namespace varnex::app
