/*
 * Looks up a window's help number in an INI file, letting each value found serve as the default
 * for the next lookup.
 */
#include "io/HelpContext.h"

#include "failure/FailureReporter.h"
#include "misc/Numbers.h"
#include "platform/Files.h"
#include "platform/PrivateProfile.h"

namespace varnex {

std::int16_t IOGetHelpContextID(FailureReporter& failure, const HelpContextSource& source,
                                const std::string& windowKey) {
    std::int16_t result = 1;
    runRoutine(failure, "IOGetHelpContextID", [&] {
        const std::string path = source.ProgramDirectory + "KESTRUMHLP.INI";
        if (!fileExists(path))
            return;
        const PrivateProfile help = PrivateProfile::fromFile(path);
        result = ToInteger16(help.readInteger(source.ProgramName, "FormMAIN", result));
        // With "FormMAIN" at 20 and no key for the window, this gives 20. A throwing conversion
        // leaves result at its previous value.
        if (!windowKey.empty())
            result = ToInteger16(help.readInteger(source.ProgramName, windowKey, result));
    });
    return result;
}

} // namespace varnex
