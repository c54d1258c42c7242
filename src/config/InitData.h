#pragma once
// The third start-up step: run-time switches, the start-up disk log, the
// symbol tables, the required-file check, the instrument tables, the
// secondary loads and the welcome banner.

#include <string>

namespace varnex {

struct Startup;

inline constexpr const char* kBannerAuthorLine = "Written by the Varnex developers";

// Ends the program itself on any failure.
void InitData(Startup& startup);

enum class DataFileAccess { Read, Write };

// Runs a loader (or a create routine) on the shared data file: opens path
// just before the call, closes it just after whatever the loader did, then
// ends the program when the loader set ErrorFlag. A file that cannot be
// opened throws RuntimeFailure for the caller's own failure handling.
void LoadDataFile(Startup& startup, const std::string& path, DataFileAccess access,
                  void (*loader)(Startup&));

// Loads the four tables a search needs, in their fixed order (crystals,
// elements, motors, spectrometers), each through LoadDataFile; the program
// ends when one of them fails.
void LoadInstrumentTables(Startup& startup);

} // namespace varnex
