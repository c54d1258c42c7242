#include "io/HelpContext.h"

#include "config/PrivateProfile.h"
#include "misc/Numbers.h"
#include "platform/Files.h"
#include "state/Failure.h"

namespace varnex {

std::int16_t IOGetHelpContextID(Program& p, const std::string& windowKey) {
    std::int16_t result = 1;
    runRoutine(p, "IOGetHelpContextID", [&] {
        const std::string path = p.files.ProgramDirectory + "KESTRUMHLP.INI";
        if (!fileExists(path))
            return;
        const PrivateProfile help = PrivateProfile::fromFile(path);
        const std::string& program =
            p.files.ExecutableName.empty() ? p.files.ProgramName : p.files.ExecutableName;
        result = ToInteger16(help.readInteger(program, "FormMAIN", result));
        if (!windowKey.empty())
            result = ToInteger16(help.readInteger(program, windowKey, result));
    });
    return result;
}

} // namespace varnex
