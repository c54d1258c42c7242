#include "driftview/OffscreenApplication.h"

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <memory>

namespace varnex::driftview {

namespace {

// Qt's notices about the offscreen platform (no runtime directory, no size
// hints) mean nothing to the user of a command; its critical messages pass.
void keepOnlyCritical(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

std::string drawWithApplication(const std::function<std::string()>& draw) {
    // The arguments outlive the application, which takes out those it reads.
    char program[] = "varnex";
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    char* argv[] = {program, platformOption, offscreen, nullptr};
    int argc = 3;
    // An application takes the user's locale for the whole process; the
    // program's own texts keep the one they were written in.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    const QtMessageHandler previous = qInstallMessageHandler(keepOnlyCritical);
    std::unique_ptr<QApplication> own;
    if (!QApplication::instance())
        own = std::make_unique<QApplication>(argc, argv);
    std::string problem = draw();
    own.reset();
    qInstallMessageHandler(previous);
    std::setlocale(LC_ALL, locale.c_str());
    return problem;
}

} // namespace varnex::driftview
