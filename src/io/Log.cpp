#include "io/Log.h"

#include "io/DiskLog.h"
#include "state/Failure.h"

namespace varnex {

namespace {

// Steps of a flush; a failure leaves the pending text for the next flush,
// unless the text has already reached the window (see below).
void flushPending(Program& p) {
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
        try {
            writeDiskLog(log, log.PendingLogText);
        } catch (const RuntimeFailure&) {
            // The window already shows the text: keeping it pending would show
            // it twice at the next flush, and a disk that keeps refusing would
            // fail every flush. The disk log is closed instead.
            log.PendingLogText.clear();
            closeDiskLog(log);
            p.menu.SaveToDiskLog = false;
            throw;
        }
    }
    log.PendingLogText.clear();
}

// The character of a key code as the disk log holds text: UTF-8.
std::string keyText(std::int16_t keyCode) {
    const auto code = static_cast<std::uint16_t>(keyCode);
    std::string text;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
}

} // namespace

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
        try {
            flushPending(p);
        } catch (const ProgramEnded&) {
            throw;
        } catch (...) {
            p.ui.setBusyPointer(false);
            throw;
        }
    });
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
        std::string text = keyText(keyCode);
        if (keyCode == 13)
            text += '\n';
        writeDiskLog(p.log, text);
    });
}

} // namespace varnex
