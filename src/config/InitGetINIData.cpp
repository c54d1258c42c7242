/*
 * Looks up one key of an INI file, handing defaultText to the reader for use when there is no
 * value. A missing file is reported and yields an empty string, not defaultText, so callers must
 * allow for that.
 */
#include "config/InitGetINIData.h"

#include "config/PrivateProfile.h"
#include "platform/Files.h"
#include "state/Failure.h"

namespace varnex {

std::string InitGetINIData(Program& p, const std::string& file, const std::string& section,
                           const std::string& key, const std::string& defaultText) {
    constexpr const char* kRoutine = "InitGetINIData";
    std::string value;
    runRoutine(p, kRoutine, [&] {
        if (!fileExists(file)) {
            warnAndFail(p, "Unable to open file " + file, kRoutine);
            return;
        }
        value = PrivateProfile::fromFile(file).readString(section, key, defaultText);
    });
    return value;
}

} // namespace varnex
