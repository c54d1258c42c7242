/*
 * Works out where the suite lives, makes that the current directory and derives the path of each
 * suite file from it. The directory comes from the request, from the executable's own location or,
 * for one sibling program, from its INI file. It must be settled before the help file and suite
 * paths are built, since these are plain joins onto it. A first run also creates the user data
 * directory with its starter files. InitCheckFiles uses the same joins to confirm that the
 * required files exist.
 */
#include "config/files/InitFiles.h"

#include "config/Startup.h"
#include "config/ini/InitGetINIData.h"
#include "failure/FailureReporter.h"
#include "misc/Lookup.h"
#include "misc/Paths.h"
#include "platform/AsciiCase.h"
#include "platform/EscapedText.h"
#include "platform/Files.h"
#include "platform/ProgramLocation.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace varnex {

namespace {

// The sibling program that learns the suite's directory from its own INI file.
constexpr const char* kFarlinkName = "Farlink";
// Keeps its closing slash because suiteFilePath joins names without adding one.
constexpr const char* kFarlinkDefaultDirectory = "C:/Program Files/Kestrum/";

// Gives one spelling whatever the case on disk: "KESTRUM" and "kestrum" both become "Kestrum".
std::string capitalised(const std::string& name) {
    std::string text = toLowerAscii(name);
    if (!text.empty())
        text[0] = toUpperAscii(text[0]);
    return text;
}

// "/opt/suite" becomes "/opt/suite/", and a path that already ends in a slash is not given a
// second.
std::string withTrailingSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

// Any name other than the two tested here gets the main program's help file.
std::string helpFileName(const std::string& executableName) {
    if (MiscStringsAreSame(executableName, "Lumetra"))
        return "LUMETRA.HLP";
    if (MiscStringsAreSame(executableName, kFarlinkName))
        return "FARLINK.HLP";
    return "KESTRUM.HLP";
}

void setSuitePaths(FileLocations& f) {
    const auto at = [&f](const char* name) { return suiteFilePath(f, name); };
    f.MainINIFile = at("KESTRUM.INI");
    f.StandardDatabaseFile = at("STANDARD.MDB");
    f.XLineFile = at("XLINE.DAT");
    f.XEdgeFile = at("XEDGE.DAT");
    f.XFlurFile = at("XFLUR.DAT");
    f.ElementsFile = at("ELEMENTS.DAT");
    f.AbsorbFile = at("ABSORB.DAT");
    f.EmpMacFile = at("EMPMAC.DAT");
    f.EmpApfFile = at("EMPAPF.DAT");
    f.LineMuFile = at("LINEMU.DAT");
    f.CitzMuFile = at("CITZMU.DAT");
    f.EmpFacFile = at("EMPFAC.DAT");
    f.EmpPhaFile = at("EMPPHA.DAT");
    f.CrystalsFile = at("CRYSTALS.DAT");
    f.MotorsFile = at("MOTORS.DAT");
    f.ScalersFile = at("SCALERS.DAT");
    f.ChargesFile = at("CHARGES.DAT");
    f.DetectorsFile = at("DETECTORS.DAT");
    f.UserDataDirectory = at("UserData");
    // The position in this list is the index into CalibrationFiles, so the order matters: 0 is KA,
    // 1 is KB and 2 is LA, the three that InitSecondaryData loads.
    static constexpr const char* kCalibrationNames[] = {"KESTRUM-KA.CAL", "KESTRUM-KB.CAL",
                                                        "KESTRUM-LA.CAL", "KESTRUM-LB.CAL",
                                                        "KESTRUM-MA.CAL", "KESTRUM-MB.CAL"};
    for (std::size_t i = 0; i < f.CalibrationFiles.size(); ++i)
        f.CalibrationFiles[i] = at(kCalibrationNames[i]);
}

// Turns a file-system error code into the RuntimeFailure used for run-time errors here, with the
// path it concerns.
[[noreturn]] void fail(const std::error_code& ec, const std::string& path) {
    throw RuntimeFailure(ec.message() + ": " + escapedName(path));
}

void copyFile(const std::string& source, const std::string& destination) {
    // The name is resolved without regard to case before the test, but the message shows the name
    // as it was asked for.
    const std::string from = resolveCaseInsensitive(source);
    if (!fileExists(from))
        throw RuntimeFailure("File not found: " + escapedName(source));
    std::error_code ec;
    // An existing destination is replaced. Its name is resolved too, so a file that differs only
    // in case is overwritten and not doubled.
    fs::copy_file(from, resolveCaseInsensitive(destination), fs::copy_options::overwrite_existing,
                  ec);
    if (ec)
        fail(ec, destination);
}

// A new UserData directory, filled with the suite's starter files. The copies
// are named with the "Userdata" spelling the suite uses, which resolves to the
// directory just made.
void createUserData(const FileLocations& f) {
    std::error_code ec;
    // Makes one level only, so the program directory must already exist.
    fs::create_directory(f.UserDataDirectory, ec);
    if (ec)
        fail(ec, f.UserDataDirectory);
    const std::string destination = resolveCaseInsensitive(f.ProgramDirectory + "Userdata") + "/";
    for (std::string_view name : kOptionalStarterFiles) {
        const std::string source = suiteFilePath(f, std::string(name));
        // A missing optional file is skipped, whereas a missing required one makes copyFile throw
        // and ends the copying.
        if (fileExists(source))
            copyFile(source, destination + std::string(name));
    }
    for (std::string_view name : kRequiredStarterFiles)
        copyFile(suiteFilePath(f, std::string(name)), destination + std::string(name));
}

} // namespace

void InitFiles(Startup& s) {
    runRoutine(s.failure, "InitFiles", [&] {
        FileLocations& f = s.config.files;
        const StartupRequest& request = s.request;
        const fs::path executable(request.ExecutablePath.empty() ? executablePath()
                                                                 : request.ExecutablePath);
        // The stem drops the directory and the extension: "/opt/suite/Lumetra.exe" gives
        // "Lumetra".
        f.ExecutableName = executable.stem().string();
        f.ProgramName = capitalised(f.ExecutableName);

        f.QuoteChar = "\"";
        f.CommaChar = ",";
        f.ColumnSeparator = "\t";

        const std::string executableDirectory = executable.parent_path().string();
        // A relative request is resolved against the current directory, so this has to happen
        // before MiscChangePath below.
        std::string directory = request.RequestedProgramDirectory.empty()
                                    ? executableDirectory
                                    : fs::absolute(request.RequestedProgramDirectory).string();
        f.ProgramDirectory = withTrailingSlash(directory);

        // This program's directory comes from the INI file beside its executable and replaces the
        // one chosen above, even a requested one.
        if (MiscStringsAreSame(f.ExecutableName, kFarlinkName)) {
            std::string path = InitGetINIData(s.failure, executableDirectory + "/Farlink.ini",
                                              "Software", "ProgramPath", kFarlinkDefaultDirectory);
            s.failure.ErrorFlag = false; // a missing file has been reported; the default serves
            // InitGetINIData returns an empty string when the file is missing, so the default is
            // applied here.
            f.ProgramDirectory = path.empty() ? kFarlinkDefaultDirectory : path;
        }

        f.HelpFile = f.ProgramDirectory + helpFileName(f.ExecutableName);

        // The suite directory stands in for the executable's directory: the
        // command line may name another one.
        std::string current = f.ProgramDirectory;
        // The slash is dropped for the directory change, but a bare "/" keeps it, as the root
        // would otherwise become an empty path.
        if (current.size() > 1 && current.back() == '/')
            current.pop_back();
        MiscChangePath(s.failure, current);
        // On failure the suite paths are left unset and no user data is created.
        if (s.failure.ErrorFlag)
            return;

        setSuitePaths(f);

        // Anything already there by this name is left alone, so starter files are not copied over
        // a user's own on later runs.
        if (pathExists(f.UserDataDirectory))
            return;
        createUserData(f);
    });
}

void InitCheckFiles(FailureReporter& failure, const FileLocations& files) {
    runRoutine(failure, "InitCheckFiles", [&] {
        for (std::string_view name : kRequiredSuiteFiles) {
            const std::string path = suiteFilePath(files, std::string(name));
            // The first missing file ends the program, so one message is shown even when several
            // are absent.
            if (!fileExists(path))
                warnAndEnd(failure, "The " + escapedName(path) + " file was not found",
                           "InitCheckFiles");
        }
    });
}

} // namespace varnex
