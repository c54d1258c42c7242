#pragma once
// The file dialog of the suite's file types.

#include <string>

namespace varnex {

struct FailureReporter;

enum class FileDialogMode { Save = 0, SaveAndReplace = 1, Open = 2 };

// Asks for a file of the type extension ("OUT", without point) in the user
// data directory; fileName is the initial name (empty: the type's default)
// and receives the chosen path. ErrorFlag without a message when the user
// cancels; with a warning when the chosen name has another extension or is
// a reserved suite name. SaveAndReplace deletes an existing chosen file.
void IOGetFileName(FailureReporter& failure, const std::string& userDataDirectory,
                   FileDialogMode mode, const std::string& extension, std::string& fileName);

} // namespace varnex
