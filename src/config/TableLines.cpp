#include "config/TableLines.h"

#include "io/Log.h"
#include "misc/Format.h"
#include "misc/Numbers.h"
#include "state/Failure.h"

namespace varnex {

namespace {

// NumberText writes one leading blank before a number that is not negative.
std::string withoutLeadingBlank(std::string text) {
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

TableLineReader::TableLineReader(Program& p, int columns, const std::string& fileName,
                                 const char* routine)
    : p_(p), file_(p.dataFile), path_(suiteFilePath(p.files, fileName)), routine_(routine),
      columns_(columns) {}

void TableLineReader::finishLine(const std::string& summary) {
    const std::string caption = file_.readText();
    if (p_.DebugMode)
        IOWriteLog(p_, summary + "  " + caption);
}

std::string TableLineReader::onLine() const {
    return " on line " + NumberText(n_);
}

bool TableLineReader::refuse(const std::string& text) {
    warnAndFail(p_, text + path_ + onLine(), routine_);
    return false;
}

void TableLineReader::end(const std::string& text) {
    warnAndEnd(p_, text, routine_);
}

} // namespace varnex
