/*
 * Gives the loaders of line-organised tables aligned summary text for the debug log and warnings
 * that name the file and line at fault. The numeric SummaryColumn overloads turn their value into
 * text and end in the string one. A loader deriving from TableLineReader calls line(), which reads
 * the values and then has finishLine take the caption; n_ moves on only after that, so a refusal
 * reports the line still being read.
 */
#include "config/tables/TableLines.h"

#include "io/Log.h"
#include "misc/Format.h"
#include "misc/Numbers.h"
#include "platform/EscapedText.h"

namespace varnex {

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

void refuseDataLine(FailureReporter& failure, const std::string& text, const std::string& path,
                    int line, const char* routine) {
    warnAndFail(failure, text + escapedName(path) + " on line " + NumberText(line), routine);
}

void WriteSummaryHeader(Startup& startup, const std::string& header) {
    if (!startup.log.DebugMode)
        return;
    IOWriteLog(startup.log, "");
    IOWriteLog(startup.log, "");
    IOWriteLog(startup.log, header);
}

TableLineReader::TableLineReader(Startup& startup, int columns, const std::string& fileName,
                                 const char* routine)
    : startup_(startup), file_(startup.dataFile),
      path_(suiteFilePath(startup.config.files, fileName)), routine_(routine), columns_(columns) {}

// The caption is read outside debug mode too, because the read also moves the file on; without it
// the next table line would start at this line's caption.
void TableLineReader::finishLine(const std::string& summary) {
    const std::string caption = file_.readText();
    if (startup_.log.DebugMode)
        IOWriteLog(startup_.log, summary + "  " + caption);
}

std::string TableLineReader::onLine() const {
    return " on line " + NumberText(n_);
}

bool TableLineReader::refuse(const std::string& text) {
    refuseDataLine(startup_.failure, text, path_, n_, routine_);
    return false;
}

void TableLineReader::end(const std::string& text) {
    warnAndEnd(startup_.failure, text, routine_);
}

} // namespace varnex
