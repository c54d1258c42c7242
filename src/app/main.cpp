#include "app/DesktopApplication.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnex"));
    QApplication::setDesktopFileName(QStringLiteral("varnex"));
    return varnex::app::runDesktop(argc, argv);
}
