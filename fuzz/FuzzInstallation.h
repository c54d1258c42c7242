#pragma once
// What every fuzz target needs: a user interface that answers nothing, the
// owners the start-up load works on, and a scratch copy of the suite's
// program directory (tests/data/suite) below the temporary directory, where
// each input is written as the file the routine under test reads.

#include "config/Configuration.h"
#include "config/Startup.h"
#include "failure/FailureReporter.h"
#include "io/Log.h"
#include "platform/UserInterface.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnex::fuzz {

class SilentUserInterface : public UserInterface {
  public:
    void showMessage(MessageIcon, const std::string&, const std::string&) override {}
    Answer ask(MessageIcon, const std::string&, const std::string&, QuestionButtons,
               Answer defaultButton) override {
        return defaultButton;
    }
    void setBusyPointer(bool) override {}
    void processEvents() override {}
};

// The scratch program directory, made once per process and removed at its end.
const std::string& programDirectory();

// Writes the input as the file name of the scratch directory; returns its path.
std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size);

// The suite's configuration, loaded once by the start-up load from the
// scratch directory: the tables a loader checks its file against.
const Configuration& loadedConfiguration();

// The owners of one start-up step, on a copy of a configuration.
struct StartupOwners {
    explicit StartupOwners(const Configuration& from) : config(from) {}
    SilentUserInterface ui;
    FailureReporter failure{ui};
    Log log{failure};
    Configuration config;
    Startup startup{failure, log, config, {}};
};

} // namespace varnex::fuzz
