/*
 * Looks up one value in an INI file named by the caller, building a profile from the file for each
 * call, so reading many keys this way repeats that work.
 */
#include "config/ini/InitGetINIData.h"

#include "failure/FailureReporter.h"
#include "platform/EscapedText.h"
#include "platform/Files.h"
#include "platform/PrivateProfile.h"

namespace varnex {

std::string InitGetINIData(FailureReporter& failure, const std::string& file,
                           const std::string& section, const std::string& key,
                           const std::string& defaultText) {
    constexpr const char* kRoutine = "InitGetINIData";
    // Declared outside the body so that a missing file still returns empty text.
    std::string value;
    runRoutine(failure, kRoutine, [&] {
        if (!fileExists(file)) {
            warnAndFail(failure, "Unable to open file " + escapedName(file), kRoutine);
            return;
        }
        value = PrivateProfile::fromFile(file).readString(section, key, defaultText);
    });
    return value;
}

} // namespace varnex
