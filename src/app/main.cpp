#include "DesktopApplication.h"

int main(int argc, char** argv) {
    return varnex::app::runDesktop(argc, argv);
}
