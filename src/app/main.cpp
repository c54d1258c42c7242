#include "DesktopApplication.h"
#include "platform/StandardDescriptors.h"

#include <QApplication>

int main(int argc, char** argv) {
    varnex::holdStandardDescriptors();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnex"));
    QApplication::setDesktopFileName(QStringLiteral("varnex"));
    return varnex::app::runDesktop(argc, argv);
}
