/*
 * Runs the start-up step that fills the instrument tables and greets the user. The debug switch
 * and disk log come first so that later messages reach the log, then the file check, the tables,
 * the secondary loads and the banner. Loaders share one data file, which LoadDataFile opens and
 * closes around each of them. Failures travel through ErrorFlag, and endOnFailure turns a set flag
 * into the end of the program.
 */
#include "config/InitData.h"

#include "config/InitSecondaryData.h"
#include "config/Startup.h"
#include "config/files/InitFiles.h"
#include "config/tables/InitCrystals.h"
#include "config/tables/InitElements.h"
#include "config/tables/InitMotors.h"
#include "config/tables/InitScalers.h"
#include "failure/FailureReporter.h"
#include "io/DiskLog.h"
#include "io/Log.h"
#include "misc/Numbers.h"
#include "version/Version.h"

namespace varnex {

namespace {

// In debug mode the whole start-up log goes to a disk log named after the
// executable; a repeated start-up keeps the one it opened.
void openStartupDiskLog(Startup& startup) {
    // A repeated start-up may find debug mode switched off; the log of the earlier run is then
    // closed and its name forgotten.
    Log& log = startup.log;
    if (!log.DebugMode) {
        closeDiskLog(log);
        log.DiskLogFileName.clear();
        return;
    }
    if (!log.DiskLogOpen) {
        const FileLocations& files = startup.config.files;
        openDiskLog(log, files.ProgramDirectory + files.ExecutableName + ".OUT",
                    DiskLogMode::Replace);
    }
}

void endOnFailure(FailureReporter& failure) {
    if (failure.ErrorFlag)
        endProgram(failure);
}

void writeBanner(Startup& startup) {
    // The flag lives in Startup, so a repeated start-up does not print the banner again.
    if (startup.BannerWritten)
        return;
    Log& log = startup.log;
    if (log.DebugMode)
        IOWriteLog(log, "");
    IOWriteLog(log, "Welcome to " + startup.config.files.ExecutableName +
                        ", Kestrum NT/2000 (32 bit, Enterprise Edition) v. " +
                        NumberText(kProgramVersion));
    IOWriteLog(log, kBannerAuthorLine);
    IOWriteLog(log, "");
    IOWriteLog(log, "Press the F1 key in any window for context sensitive help");
    IOWriteLog(log, "");
    startup.BannerWritten = true;
}

} // namespace

void InitData(Startup& startup) {
    FailureReporter& failure = startup.failure;
    runRoutine(failure, "InitData", [&] {
        // Must precede the disk log, which is opened or closed by this copy of the setting.
        startup.log.DebugMode = startup.config.settings.general.DebugMode;
        openStartupDiskLog(startup);

        // The shared format patterns are constants (misc/Format.h).
        InitXraySymbols(startup.config.tables);

        // Checked before any table is opened, so that a file found missing ends the program here
        // and not halfway through the loads.
        InitCheckFiles(failure, startup.config.files);
        endOnFailure(failure);

        LoadInstrumentTables(startup);

        InitSecondaryData(startup);

        writeBanner(startup);
        failure.ErrorFlag = false; // the banner cannot fail the start-up
    });
    // Its own failures end the program after their message.
    endOnFailure(failure);
}

void LoadDataFile(Startup& startup, const std::string& path, DataFileAccess access,
                  void (*loader)(Startup&)) {
    // Opening stays outside the try block: if it throws, the loader has not run and the exception
    // goes straight to the caller.
    if (access == DataFileAccess::Read)
        startup.dataFile.openForReading(path);
    else
        startup.dataFile.openForWriting(path);
    try {
        loader(startup);
    } catch (...) {
        // The data file is shared, so it must be closed before the exception leaves.
        startup.dataFile.close();
        throw;
    }
    // Closed before the flag is tested, because endOnFailure may end the program.
    startup.dataFile.close();
    endOnFailure(startup.failure);
}

void LoadInstrumentTables(Startup& startup) {
    const FileLocations& f = startup.config.files;
    // Each call ends the program on failure, so a later loader runs only after the earlier tables
    // have loaded.
    LoadDataFile(startup, f.CrystalsFile, DataFileAccess::Read, InitCrystals);
    LoadDataFile(startup, f.ElementsFile, DataFileAccess::Read, InitElements);
    LoadDataFile(startup, f.MotorsFile, DataFileAccess::Read, InitMotors);
    LoadDataFile(startup, f.ScalersFile, DataFileAccess::Read, InitScalers);
}

} // namespace varnex
