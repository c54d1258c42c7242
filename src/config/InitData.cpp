#include "config/InitData.h"

#include "config/InitCrystals.h"
#include "config/InitElements.h"
#include "config/InitFiles.h"
#include "config/InitMotors.h"
#include "config/InitScalers.h"
#include "config/InitSecondaryData.h"
#include "io/DiskLog.h"
#include "io/Log.h"
#include "misc/Numbers.h"
#include "state/Failure.h"

namespace varnex {

namespace {

// In debug mode the whole start-up log goes to a disk log named after the
// executable; a repeated start-up keeps the one it opened.
void openStartupDiskLog(Program& p) {
    if (!p.DebugMode) {
        closeDiskLog(p.log);
        p.log.DiskLogFileName.clear();
        p.menu.SaveToDiskLog = false;
        return;
    }
    if (!p.log.DiskLogOpen)
        openDiskLog(p.log, p.files.ProgramDirectory + p.files.ExecutableName + ".OUT",
                    DiskLogMode::Replace);
    p.menu.SaveToDiskLog = true;
}

void endOnFailure(Program& p) {
    if (p.ErrorFlag)
        endProgram(p);
}

void writeBanner(Program& p) {
    if (p.BannerWritten)
        return;
    if (p.DebugMode)
        IOWriteLog(p, "");
    IOWriteLog(p, "Welcome to " + p.files.ExecutableName +
                      ", Kestrum NT/2000 (32 bit, Enterprise Edition) v. " +
                      NumberText(p.ProgramVersion));
    IOWriteLog(p, kBannerAuthorLine);
    IOWriteLog(p, "");
    IOWriteLog(p, "Press the F1 key in any window for context sensitive help");
    IOWriteLog(p, "");
    p.BannerWritten = true;
}

} // namespace

void InitData(Program& p) {
    bool standardsFailed = false;
    runRoutine(p, "InitData", [&] {
        p.ProgramVersion = kProgramVersion;

        p.DebugMode = p.settings.general.DebugMode;
        p.menu.DebugMode = p.DebugMode;
        p.menu.ExtendedFormat = p.settings.software.ExtendedFormat;
        openStartupDiskLog(p);

        for (void (*clear)(Program&) : {InitStandard, InitStandardIndex}) {
            clear(p);
            if (p.ErrorFlag) {
                standardsFailed = true;
                return;
            }
        }

        // The shared format patterns are constants (misc/Format.h).
        InitXraySymbols(p);
        endOnFailure(p);

        InitCheckFiles(p);
        endOnFailure(p);

        LoadInstrumentTables(p);

        InitSecondaryData(p);

        p.UseDeadtimeCorrection = true;
        writeBanner(p);
        p.ErrorFlag = false; // the banner cannot fail the start-up
    });
    // Its own failures end the program after their message.
    if (p.ErrorFlag && !standardsFailed)
        endProgram(p);
}

void InitStandard(Program& p) {
    runRoutine(p, "InitStandard", [&] {
        p.standards.StandardCount = 0;
        p.standards.Standards.fill({});
    });
}

void InitStandardIndex(Program& p) {
    runRoutine(p, "InitStandardIndex", [&] {
        p.standards.IndexCount = 0;
        p.standards.Index.fill({});
    });
}

void LoadDataFile(Program& p, const std::string& path, DataFileAccess access,
                  void (*loader)(Program&)) {
    if (access == DataFileAccess::Read)
        p.dataFile.openForReading(path);
    else
        p.dataFile.openForWriting(path);
    try {
        loader(p);
    } catch (...) {
        p.dataFile.close();
        throw;
    }
    p.dataFile.close();
    if (p.ErrorFlag)
        endProgram(p);
}

void LoadInstrumentTables(Program& p) {
    const FileLocations& f = p.files;
    LoadDataFile(p, f.CrystalsFile, DataFileAccess::Read, InitCrystals);
    LoadDataFile(p, f.ElementsFile, DataFileAccess::Read, InitElements);
    LoadDataFile(p, f.MotorsFile, DataFileAccess::Read, InitMotors);
    LoadDataFile(p, f.ScalersFile, DataFileAccess::Read, InitScalers);
}

} // namespace varnex
