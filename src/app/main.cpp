/*
 * Secures the standard descriptors before the desktop application starts and opens anything.
 */
#include "app/DesktopApplication.h"
#include "platform/StandardDescriptors.h"

int main(int argc, char** argv) {
    varnex::holdStandardDescriptors();
    return varnex::app::runDesktop(argc, argv);
}
