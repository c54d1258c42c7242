#include "qcreport/QcReport.h"

#include <cstdint>

#include <langinfo.h>
#include <locale.h>

namespace varnex::qcreport {

namespace {

constexpr std::uint32_t kLetterWidthMillimetres = 216;

} // namespace

Paper localePaper() {
    // The user's own, whatever the program set for itself.
    const locale_t user = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
    if (!user)
        return Paper::A4;
    // glibc gives the width in millimetres as a 32-bit word in place of a pointer.
    const auto width = static_cast<std::uint32_t>(
        reinterpret_cast<std::uintptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, user)));
    freelocale(user);
    return width == kLetterWidthMillimetres ? Paper::Letter : Paper::A4;
}

const char* paperName(Paper paper) {
    return paper == Paper::Letter ? "letter" : "a4";
}

bool readPaper(const std::string& word, Paper& paper) {
    for (const Paper known : {Paper::A4, Paper::Letter})
        if (word == paperName(known)) {
            paper = known;
            return true;
        }
    return false;
}

} // namespace varnex::qcreport
