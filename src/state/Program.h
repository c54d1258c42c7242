#pragma once
// All program-wide state, in one place. Each front end (desktop, command
// line, a test) owns one Program and hands it to every routine; nothing
// program-wide lives anywhere else.

#include "config/DataFile.h"
#include "config/FileLocations.h"
#include "config/Settings.h"
#include "config/StandardLists.h"
#include "config/Tables.h"
#include "io/LogState.h"
#include "platform/FontCatalog.h"
#include "platform/UserInterface.h"
#include "search/SearchControls.h"
#include "search/SearchCriteria.h"
#include "state/MenuTicks.h"

namespace varnex {

struct Program {
    explicit Program(UserInterface& userInterface) : ui(userInterface) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    UserInterface& ui;
    // Installed screen fonts; none: every font name counts as installed.
    const FontCatalog* fontCatalog = nullptr;

    // Failure reporting: every routine clears it on entry and sets it on failure.
    bool ErrorFlag = false;
    bool DebugMode = false;
    bool UseDeadtimeCorrection = true;
    bool CancelRequested = false;
    bool BannerWritten = false;
    float ProgramVersion = 6.09f;

    FileLocations files;     // paths and separators fixed at start-up
    Settings settings;       // the main INI file
    Tables tables;           // the instrument data files
    DataFile dataFile;       // the one sequential data file open during start-up
    LogState log;            // pending log text, log font, disk log
    StandardLists standards; // cleared at start-up, not used further
    MenuTicks menu;          // Output menu check marks
    SearchCriteria searchCriteria;
    SearchControls controls; // the main window's search controls
};

} // namespace varnex
