/*
 * Splits paths at '/', refuses names that belong to the suite, and changes the working directory.
 * The directory part is found by locating the last component in the path, and the directory change
 * builds on that split. The check and the change run inside runRoutine under their own names.
 */
#include "misc/Paths.h"

#include "failure/FailureReporter.h"
#include "misc/Lookup.h"
#include "platform/EscapedText.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace varnex {

namespace {

// Files the suite's other programs own: its six databases, twelve of its
// instrument, x-ray and physics data files, and the stems of its programs'
// executables, INI and help files.
constexpr std::array<std::string_view, 23> reservedNames{
    StandardDatabaseName, "JEOLOX.MDB",   "JEOLEL.MDB",
    UserDatabaseName,     "SETUP.MDB",    "POSITION.MDB",
    "ELEMENTS.DAT",       "CRYSTALS.DAT", "MOTORS.DAT",
    "SCALERS.DAT",        "XLINE.DAT",    "XEDGE.DAT",
    "XFLUR.DAT",          "ABSORB.DAT",   "EMPMAC.DAT",
    "EMPAPF.DAT",         "LINEMU.DAT",   "CITZMU.DAT",
    "KESTRUM.",           "KESTRUMHLP.",  "VARNEX.",
    "FARLINK.",           "LUMETRA.",
};

bool exempted(int mode, std::string_view name) {
    return (mode == 1 && name == StandardDatabaseName) || (mode == 2 && name == UserDatabaseName);
}

} // namespace

std::string MiscGetFileNameOnly(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string MiscGetPathOnly(std::string_view path) {
    const std::string name = MiscGetFileNameOnly(path);
    // The name is looked for where a component starts, never inside another
    // name: "/home/e" is "/home/", not "/hom".
    std::size_t start = path.find(name);
    // For "/home/e" the "e" at 4 follows 'm' and is passed over; the one at 6 follows '/', leaving
    // "/home/". An empty name is found at 0, which gives an empty directory part.
    while (start != std::string_view::npos && start != 0 && path[start - 1] != '/')
        start = path.find(name, start + 1);
    return std::string(path.substr(0, start));
}

void MiscCheckName(FailureReporter& failure, int mode, const std::string& path) {
    runRoutine(failure, "MiscCheckName", [&] {
        for (std::string_view name : reservedNames) {
            // The search covers the whole path, so a directory called "MOTORS.DAT" is refused as
            // well. An exemption skips one name, and a path that also holds another reserved name
            // still fails.
            if (!exempted(mode, name) && path.find(name) != std::string::npos) {
                warnAndFail(failure,
                            "Filename " + escapedName(path) +
                                " is a reserved filename, please select another filename",
                            "MiscCheckName");
                return;
            }
        }
    });
}

std::span<const std::string_view> MiscReservedNames() {
    // The array has static storage, so the span stays valid after the call.
    return reservedNames;
}

void MiscChangePath(FailureReporter& failure, const std::string& path) {
    runRoutine(failure, "MiscChangePath", [&] {
        const std::string trimmed = TrimBlanks(path);
        if (trimmed.empty())
            return;
        const std::string directory = MiscGetPathOnly(trimmed);
        if (directory.empty())
            return;
        std::error_code ec;
        // This changes the directory for the whole process, and relative paths resolve differently
        // afterwards: passing "data/run" twice looks for "data/data/" the second time. The
        // error_code overload reports failure without throwing, so the message below can name the
        // directory.
        std::filesystem::current_path(directory, ec);
        if (ec)
            throw RuntimeFailure(ec.message() + ": " + escapedName(directory));
    });
}

} // namespace varnex
