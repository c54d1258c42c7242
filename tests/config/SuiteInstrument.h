#pragma once
// The suite fixture (tests/data/suite) copied to a temporary program
// directory, with its main INI file read and its four instrument tables
// loaded by their loaders.

#include "config/InitCrystals.h"
#include "config/InitElements.h"
#include "config/InitINI.h"
#include "config/InitMotors.h"
#include "config/InitScalers.h"
#include "state/Program.h"
#include "support/RecordingUserInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace varnex::test {

struct SuiteInstrument {
    RecordingUserInterface ui;
    Program p{ui};
    TempDir dir;

    SuiteInstrument() {
        dir.copyFrom("suite");
        FileLocations& files = p.files;
        files.ProgramDirectory = dir.dirWithSlash();
        files.MainINIFile = files.ProgramDirectory + "KESTRUM.INI";
        const char* lines[] = {"KA", "KB", "LA", "LB", "MA", "MB"};
        for (int k = 0; k < 6; ++k)
            files.CalibrationFiles[k] = files.ProgramDirectory + "KESTRUM-" + lines[k] + ".CAL";

        std::filesystem::create_directory(dir.path() / "UserData"); // as on a first start
        InitINI(p);
        EXPECT_FALSE(p.ErrorFlag);
        InitXraySymbols(p);
        load("CRYSTALS.DAT", InitCrystals);
        load("ELEMENTS.DAT", InitElements);
        load("MOTORS.DAT", InitMotors);
        load("SCALERS.DAT", InitScalers);
        EXPECT_TRUE(ui.messages.empty());
    }

    std::string path(const std::string& name) const { return p.files.ProgramDirectory + name; }

  private:
    void load(const std::string& name, void (*loader)(Program&)) {
        p.dataFile.openForReading(path(name));
        loader(p);
        p.dataFile.close();
        EXPECT_FALSE(p.ErrorFlag) << name;
    }
};

} // namespace varnex::test
