#include "io/Log.h"

#include "failure/FailureReporter.h"
#include "io/DiskLog.h"

namespace varnex {

namespace {

// Steps of a flush; a failure leaves the pending text for the next flush,
// unless the text has already reached the window (see below).
void flushPending(Log& log) {
    if (log.PendingLogText.empty())
        return;
    if (log.control) {
        if (log.control->textLength() > static_cast<std::size_t>(log.LogWindowBufferSize)) {
            log.control->setSelection(0, kLogTrimLength);
            log.control->replaceSelection("");
        }
        IODumpLogFont(log);
        if (log.failure.ErrorFlag)
            return;
        log.control->replaceSelection(log.PendingLogText);
        IODumpLogFont(log);
        if (log.failure.ErrorFlag)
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

void IOWriteLog(Log& log, const std::string& line) {
    runRoutine(log.failure, "IOWriteLog", [&] {
        log.PendingLogText += line;
        log.PendingLogText += "\r\n";
        if (log.PendingLogText.size() > kLogFlushThreshold)
            IODumpLog(log);
    });
}

void IODumpLog(Log& log) {
    runRoutine(log.failure, "IODumpLog", [&] {
        try {
            flushPending(log);
        } catch (const ProgramEnded&) {
            throw;
        } catch (...) {
            log.failure.ui.setBusyPointer(false);
            throw;
        }
    });
}

void IODumpLogFont(Log& log) {
    runRoutine(log.failure, "IODumpLogFont", [&] {
        if (!log.control)
            return;
        log.control->setSelection(log.control->textLength(), 0);
        log.control->setSelectionFont(log.LogWindowFontName, log.LogWindowFontSize,
                                      log.LogWindowFontBold, log.LogWindowFontItalic,
                                      log.LogWindowFontUnderline, log.LogWindowFontStrikethru);
    });
}

void IOSendLog(Log& log, std::int16_t keyCode) {
    runRoutine(log.failure, "IOSendLog", [&] {
        if (!log.DiskLogOpen)
            return;
        std::string text = keyText(keyCode);
        if (keyCode == 13)
            text += '\n';
        writeDiskLog(log, text);
    });
}

} // namespace varnex
