#include "platform/UserInterface.h"

namespace varnex {

void endProgram(UserInterface& ui) {
    ui.programEnding();
    throw ProgramEnded();
}

const char* iconName(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Warning:
        return "warning";
    case MessageIcon::Critical:
        return "critical";
    case MessageIcon::Information:
        return "information";
    case MessageIcon::Question:
        return "question";
    }
    return "warning";
}

} // namespace varnex
