/*
 * Turns the values of table-line loaders into summary columns and finishes each line by reading
 * its caption. Numbers pass through PlainNumberText to the text form of SummaryColumn, which does
 * the aligning, so numbers and labels line up alike.
 */
#include "config/TableLines.h"

#include "io/Log.h"
#include "misc/Format.h"
#include "misc/Numbers.h"
#include "state/Program.h"

namespace varnex {

namespace {

// NumberText writes one leading blank before a number that is not negative.
std::string withoutLeadingBlank(std::string text) {
    // Takes off one blank at most: " 12" becomes "12", and "-3" stays as it is.
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

} // namespace

std::string PlainNumberText(float value) {
    return withoutLeadingBlank(NumberText(value));
}

std::string PlainNumberText(double value) {
    return withoutLeadingBlank(NumberText(value));
}

std::string PlainNumberText(int value) {
    return withoutLeadingBlank(NumberText(value));
}

std::string SummaryColumn(const std::string& text) {
    return MiscFormatText(text, FmtTextRight8);
}

std::string SummaryColumn(float value) {
    return SummaryColumn(PlainNumberText(value));
}

std::string SummaryColumn(double value) {
    return SummaryColumn(PlainNumberText(value));
}

std::string SummaryColumn(int value) {
    return SummaryColumn(PlainNumberText(value));
}

void WriteSummaryHeader(Program& p, const std::string& header) {
    if (!p.DebugMode)
        return;
    IOWriteLog(p, "");
    IOWriteLog(p, "");
    IOWriteLog(p, header);
}

void FinishTableLine(Program& p, const std::string& summary) {
    // Read outside debug mode as well, because the next table line's values follow the caption in
    // the file.
    const std::string caption = p.dataFile.readText();
    if (p.DebugMode)
        IOWriteLog(p, summary + "  " + caption);
}

} // namespace varnex
