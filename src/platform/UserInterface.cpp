/*
 * Supplies the interface's default way of starting a program, its orderly end by exception, and
 * the words for message icons.
 */
#include "platform/UserInterface.h"

#include "platform/DetachedProcess.h"

namespace varnex {

void endProgram(UserInterface& ui) {
    // Told first, because the throw leaves this function at once.
    ui.programEnding();
    throw ProgramEnded();
}

void UserInterface::startProgram(const std::string& program, const std::vector<std::string>& args) {
    startDetachedProcess(program, args);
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
    // Reached only by a value outside the enumeration.
    return "warning";
}

} // namespace varnex
