#include "app/ProgramIcons.h"

#include "app/AboutText.h"

// The icons are compiled into the static library: its resources are
// registered by hand before the first use.
static void registerIcons() {
    Q_INIT_RESOURCE(icons);
}

namespace varnex::app {

namespace {

void registerOnce() {
    static const bool registered = (registerIcons(), true);
    (void)registered;
}

} // namespace

QIcon varnexIcon() {
    registerOnce();
    return QIcon(QStringLiteral(":/icons/varnex.svg"));
}

QIcon suiteIcon() {
    registerOnce();
    return QIcon(QStringLiteral(":/icons/suite.svg"));
}

QIcon iconNumber(int number) {
    return number == kVarnexIcon ? varnexIcon() : suiteIcon();
}

} // namespace varnex::app
