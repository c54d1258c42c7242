#pragma once
// The detector table: "DETECTORS.DAT", organised by lines of 69 fields, each
// line holding one value per scaler and a caption. Both routines work on the
// data file the caller has opened (startup.dataFile) and report failure through
// ErrorFlag.

namespace varnex {

struct Startup;

inline constexpr int kDetectorFileLines = 69;

// Reads and checks the 69 lines; in debug mode writes a summary to the log.
void InitDetectors(Startup& startup);

// Writes the default file: no slit sizes, slit positions or detector modes.
void InitDetectorsCreate(Startup& startup);

} // namespace varnex
