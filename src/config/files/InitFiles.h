#pragma once
// The first start-up step: where the suite lives, the path of every file the
// program reads, the UserData directory, and the check for required files.

#include <array>
#include <string_view>

namespace varnex {

struct FailureReporter;
struct FileLocations;
struct Startup;

// Fixes ProgramName, the separators, ProgramDirectory, the help file and the
// suite file paths from the start-up request's executable path and program
// directory; makes the directory above the suite current; creates and fills
// UserData on first use. ErrorFlag on failure.
void InitFiles(Startup& s);

// Ends the program at the first required suite file that is missing.
void InitCheckFiles(FailureReporter& failure, const FileLocations& files);

// The files that must exist at start-up, in the order they are tested.
inline constexpr std::array<std::string_view, 12> kRequiredSuiteFiles = {
    "STANDARD.MDB", "XLINE.DAT",  "XEDGE.DAT",  "XFLUR.DAT",  "ELEMENTS.DAT", "ABSORB.DAT",
    "EMPMAC.DAT",   "EMPAPF.DAT", "LINEMU.DAT", "CITZMU.DAT", "EMPFAC.DAT",   "EMPPHA.DAT"};

// Starter files copied into a new UserData directory: the optional ones only
// when present, the others always.
inline constexpr std::array<std::string_view, 6> kOptionalStarterFiles = {
    "JEOLOX.MDB", "JEOLEL.MDB", "GRIDMIN.DAT", "XYSCAN.BAS", "XYSCAN.BLN", "XYSCAN.DAT"};
inline constexpr std::array<std::string_view, 12> kRequiredStarterFiles = {
    "SELVAT.DAT",     "MODAL.DAT",      "NISTBIN.DAT",    "POUCHOU.DAT",
    "AUAGCU2.DAT",    "NISTBINA20.DAT", "NISTBINZ10.DAT", "POUCHOUA20.DAT",
    "POUCHOUZ10.DAT", "DHZ.DAT",        "SRM.DAT",        "ORE.DAT"};

} // namespace varnex
