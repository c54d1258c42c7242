#include "io/Log.h"

#include "state/Failure.h"

namespace varnex {

void IOWriteLog(Program& p, const std::string& line) {
    runRoutine(p, "IOWriteLog", [&] {
        p.log.PendingLogText += line;
        p.log.PendingLogText += "\r\n";
        if (p.log.PendingLogText.size() > kLogFlushThreshold)
            IODumpLog(p);
    });
}

void IODumpLog(Program& p) {
    runRoutine(p, "IODumpLog", [&] {
        LogState& log = p.log;
        if (log.PendingLogText.empty())
            return;
        if (log.control) {
            if (log.control->textLength() > static_cast<std::size_t>(log.LogWindowBufferSize)) {
                log.control->setSelection(0, kLogTrimLength);
                log.control->replaceSelection("");
            }
            IODumpLogFont(p);
            if (p.ErrorFlag)
                return;
            log.control->replaceSelection(log.PendingLogText);
            IODumpLogFont(p);
            if (p.ErrorFlag)
                return;
        }
        if (log.DiskLogOpen) {
            log.diskLog << log.PendingLogText << std::flush;
            if (!log.diskLog)
                throw RuntimeFailure("Unable to write to " + log.DiskLogFileName);
        }
        log.PendingLogText.clear();
    });
    if (p.ErrorFlag)
        p.ui.setBusyPointer(false);
}

void IODumpLogFont(Program& p) {
    runRoutine(p, "IODumpLogFont", [&] {
        LogState& log = p.log;
        if (!log.control)
            return;
        log.control->setSelection(log.control->textLength(), 0);
        log.control->setSelectionFont(log.LogWindowFontName, log.LogWindowFontSize,
                                      log.LogWindowFontBold, log.LogWindowFontItalic,
                                      log.LogWindowFontUnderline, log.LogWindowFontStrikethru);
    });
}

void IOSendLog(Program& p, std::int16_t keyCode) {
    runRoutine(p, "IOSendLog", [&] {
        if (!p.log.DiskLogOpen)
            return;
        p.log.diskLog.put(static_cast<char>(keyCode));
        if (keyCode == 13)
            p.log.diskLog.put('\n');
        p.log.diskLog.flush();
    });
}

} // namespace varnex
