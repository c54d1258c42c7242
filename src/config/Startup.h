#pragma once
// The working state of the start-up load: what the front end asks for, the
// configuration being built, and what only start-up uses (the one sequential
// data file, whether the banner has been written). It lives as long as the
// start-up sequence, which may run again after a failed search-control load.

#include "config/Configuration.h"
#include "config/tables/DataFile.h"

#include <string>
#include <utility>

namespace varnex {

struct FailureReporter;
struct Log;
class FontCatalog;

// Given by the front end before InitFiles runs.
struct StartupRequest {
    std::string ExecutablePath; // the running program; empty: as the platform reports it
    std::string
        RequestedProgramDirectory; // where the suite lives; empty: the executable's directory
    const FontCatalog* fontCatalog = nullptr; // installed screen fonts; none: every name counts
};

struct Startup {
    Startup(FailureReporter& reporter, Log& programLog, Configuration& configuration,
            StartupRequest startupRequest)
        : failure(reporter), log(programLog), config(configuration),
          request(std::move(startupRequest)) {}
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    FailureReporter& failure;
    Log& log;
    Configuration& config; // written only here
    StartupRequest request;
    DataFile dataFile; // the one sequential data file open during the load
    bool BannerWritten = false;
};

} // namespace varnex
