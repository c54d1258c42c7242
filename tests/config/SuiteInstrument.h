#pragma once
// The suite fixture (tests/data/suite) copied to a temporary program
// directory and started up to the point of the secondary loads: file
// locations, the main INI file, and the four instrument tables.

#include "config/InitCrystals.h"
#include "config/InitData.h"
#include "config/InitElements.h"
#include "config/InitFiles.h"
#include "config/InitINI.h"
#include "config/InitMotors.h"
#include "config/InitScalers.h"
#include "state/Program.h"
#include "support/RecordingUserInterface.h"
#include "support/SuiteDir.h"

#include <gtest/gtest.h>

#include <string>

namespace varnex::test {

struct SuiteInstrument {
    SuiteDir suite;
    RecordingUserInterface ui;
    Program p{ui};

    SuiteInstrument() {
        p.files.ExecutablePath = "/opt/kestrum/varnex-cli";
        p.files.RequestedProgramDirectory = suite.dir.path().string();
        InitFiles(p);
        EXPECT_FALSE(p.ErrorFlag);
        InitINI(p);
        EXPECT_FALSE(p.ErrorFlag);
        InitXraySymbols(p);
        LoadInstrumentTables(p);
        EXPECT_TRUE(ui.messages.empty());
    }

    std::string path(const std::string& name) const { return suite.path(name); }
};

} // namespace varnex::test
