/*
 * Turns a file extension and a mode into a dialog request, then checks what the user chose. A
 * fixed table supplies the filter, title and default name; dialogRequest combines them with the
 * mode's flags. IOGetFileName then tests the extension and, for the two saving modes, the name
 * itself, before SaveAndReplace may delete anything. Refusals set ErrorFlag, while a failed
 * deletion throws inside runRoutine.
 */
#include "io/FileDialog.h"

#include "failure/FailureReporter.h"
#include "misc/Paths.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace varnex {

namespace {

// One file type of the suite: its filter's description, the default name
// (filled in by the open dialog too unless savingOnly) and the two titles.
struct FileType {
    // Upper case without a point, because findFileType compares it exactly with an upper-cased
    // argument.
    std::string_view extension;
    std::string_view description;
    std::string_view defaultName;
    bool defaultForSavingOnly;
    std::string_view openTitle;
    std::string_view saveTitle;
};

// The array size must follow the number of entries: a size too large would leave blank entries at
// the end, and their empty extension would match an empty request.
constexpr std::array<FileType, 11> kFileTypes{{
    {"DAT", "ASCII Data Files", "untitled.dat", false, "Open File To Read ASCII Data From",
     "Open File To Save ASCII Data To"},
    {"POS", "ASCII Position Files", "untitled.pos", false,
     "Open File To Import POS Position Data From", "Open File To Export POS Position Data To"},
    {"LEP", "LEP Position Files", "untitled.lep", false,
     "Open File To Import LEP Position Data From", "Open File To Export LEP Position Data To"},
    {"TXT", "Kestrum Text Files", "untitled.txt", false, "Open File To Import Kestrum Data From",
     "Open File To Export Kestrum Data To"},
    {"OUT", "Kestrum Output Files", "untitled.out", false, "Open File To Input Kestrum Data From",
     "Open File To Output Kestrum Data To"},
    {"XLS", "Excel Files", "untitled.xls", false, "Open File To Input Excel Data From",
     "Open File To Output Excel Data To"},
    {"GRD", "Grid Files", "untitled.grd", true, "Open File To Input Grid Data From",
     "Open File To Output Grid Data To"},
    {"AFA", "Kestrum Condition Files", "untitled.afa", true,
     "Open File To Input Condition Data From", "Open File To Save Condition Data To"},
    {"CIP", "Lumetra Project Files", "untitled.cip", true, "Open File To Input Project Data From",
     "Open File To Output Project Data To"},
    {"BMP", "Bitmap Image Files", "untitled.bmp", true, "Open File To Input Bitmap Image From",
     "Open File To Output Bitmap Image To"},
    {"PCC", "Kestrum Column Condition Files", "untitled.pcc", true,
     "Open File To Input Kestrum Column Condition From",
     "Open File To Output Kestrum Column Condition To"},
}};

// The result points into the constant table, so it stays valid and nobody frees it. An extension
// outside the table gives nullptr.
const FileType* findFileType(const std::string& extension) {
    const std::string wanted = toUpperAscii(extension);
    for (const FileType& type : kFileTypes)
        if (type.extension == wanted)
            return &type;
    return nullptr;
}

// For an extension outside the table the request still carries its mode flags, directory and file
// name, but no filters, title or default name are set here.
FileDialogRequest dialogRequest(const std::string& userDataDirectory, FileDialogMode mode,
                                const std::string& extension, const std::string& fileName) {
    FileDialogRequest request;
    request.save = mode != FileDialogMode::Open;
    request.confirmOverwrite = mode == FileDialogMode::SaveAndReplace;
    request.fileMustExist = mode == FileDialogMode::Open;
    request.initialDirectory = userDataDirectory;
    request.defaultExtension = extension;
    request.fileName = fileName;
    if (const FileType* type = findFileType(extension)) {
        const std::string wildcard = "*." + std::string(type->extension);
        request.filters = {{std::string(type->description) + " (" + wildcard + ")", wildcard},
                           {"All Files (*.*)", "*.*"}};
        // A name given by the caller wins. With an empty one, opening "DAT" proposes
        // "untitled.dat", while opening "GRD" leaves the name empty and saving it proposes
        // "untitled.grd".
        if (request.fileName.empty() && (!type->defaultForSavingOnly || request.save))
            request.fileName = type->defaultName;
        request.title = request.save ? type->saveTitle : type->openTitle;
    }
    return request;
}

// Gives the extension without its point: "run.out" yields "out", while "run" and "run." both yield
// an empty string.
std::string extensionOf(const std::string& path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    return ext.empty() ? ext : ext.substr(1);
}

// A file that is already gone is no failure: remove then returns false with no error set. Only a
// real error throws.
void removeFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::remove(path, error) && error)
        throw RuntimeFailure(error.message() + ": " + path);
}

} // namespace

void IOGetFileName(FailureReporter& failure, const std::string& userDataDirectory,
                   FileDialogMode mode, const std::string& extension, std::string& fileName) {
    runRoutine(failure, "IOGetFileName", [&] {
        const std::optional<std::string> chosen =
            failure.ui.chooseFile(dialogRequest(userDataDirectory, mode, extension, fileName));
        if (!chosen) {
            failure.ErrorFlag = true; // a cancel is not a failure to report
            return;
        }
        // The caller's string is overwritten before the checks below, so after a rejected choice
        // it holds the rejected path. Callers have to look at ErrorFlag before using it.
        fileName = *chosen;
        // Both sides are upper-cased, so "run.out" and "run.OUT" both pass for "OUT". The test
        // applies to opening as well as saving.
        if (toUpperAscii(extensionOf(fileName)) != toUpperAscii(extension)) {
            warnAndFail(failure, "Missing or wrong ." + extension + " extension in data file name",
                        "IOGetFileName");
            return;
        }
        if (mode == FileDialogMode::Open)
            return;
        // The name check has to come before the deletion, so that a refused name never costs the
        // user an existing file.
        MiscCheckName(failure, 0, fileName);
        if (failure.ErrorFlag)
            return;
        // Plain Save leaves an existing file in place, which IOOpenOUTFile needs in order to offer
        // appending.
        if (mode == FileDialogMode::SaveAndReplace && fileExists(fileName))
            removeFile(fileName);
    });
}

} // namespace varnex
