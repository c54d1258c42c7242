#pragma once
// The suite fixture (tests/data/suite) copied to a temporary program
// directory and started up to the point of the secondary loads: file
// locations, the main INI file, and the four instrument tables.

#include "config/InitData.h"
#include "config/files/InitFiles.h"
#include "config/ini/InitINI.h"
#include "config/tables/InitCrystals.h"
#include "config/tables/InitElements.h"
#include "config/tables/InitMotors.h"
#include "config/tables/InitScalers.h"
#include "support/RecordingUserInterface.h"
#include "support/StartupState.h"
#include "support/SuiteDir.h"

#include <gtest/gtest.h>

#include <string>

namespace varnex::test {

struct SuiteInstrument {
    SuiteDir suite;
    RecordingUserInterface ui;
    test::StartupState p{ui};

    SuiteInstrument() {
        p.startup.request.ExecutablePath = "/opt/kestrum/varnex-cli";
        p.startup.request.RequestedProgramDirectory = suite.dir.path().string();
        InitFiles(p.startup);
        EXPECT_FALSE(p.failure.ErrorFlag);
        InitINI(p.startup);
        EXPECT_FALSE(p.failure.ErrorFlag);
        InitXraySymbols(p.config.tables);
        LoadInstrumentTables(p.startup);
        EXPECT_TRUE(ui.messages.empty());
    }

    std::string path(const std::string& name) const { return suite.path(name); }
};

} // namespace varnex::test
