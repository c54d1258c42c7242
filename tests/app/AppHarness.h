#pragma once
// The desktop program on a copy of an installation, driven in-process: the
// real main window over the core, with message boxes recorded instead of shown.

#include "app/CoreBridge.h"
#include "app/FormMain.h"
#include "support/RecordingUserInterface.h"
#include "support/TempDir.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>

namespace varnex::test {

template <class Ui = RecordingUserInterface> struct AppHarness {
    // installation: a directory of tests/data or an absolute path; edit runs
    // on the copy before start-up.
    explicit AppHarness(const std::string& installation, cli::CliOptions options = {},
                        const std::function<void(TempDir&)>& edit = {})
        : savedDirectory(std::filesystem::current_path()) {
        dir.copyFrom(installation);
        if (edit)
            edit(dir);
        StartupRequest request;
        request.ExecutablePath = "/opt/kestrum/VARNEX";
        request.RequestedProgramDirectory = dir.path().string();
        core = std::make_unique<app::CoreBridge>(ui, std::move(request), std::move(options));
        QObject::connect(core.get(), &app::CoreBridge::programEnded, [this] { ended = true; });
        window = std::make_unique<app::FormMain>(*core);
    }
    ~AppHarness() {
        window.reset();
        core.reset();
        std::error_code ec;
        std::filesystem::current_path(savedDirectory, ec);
    }

    // Shows the window and waits for its first activation (the start-up).
    bool start() {
        window->show();
        window->activateWindow();
        return QTest::qWaitFor([this] { return core->startupComplete() || ended; }, 5000) &&
               core->startupComplete();
    }

    // Presses Search and waits for the search, which runs on a worker
    // thread, to end. An event loop of its own: QTest::qWaitFor sleeps
    // between its rounds, and the worker would wait for each.
    bool search() {
        QEventLoop untilEnd;
        QObject::connect(core.get(), &app::CoreBridge::searchFinished, &untilEnd,
                         &QEventLoop::quit);
        QTimer::singleShot(60000, &untilEnd, &QEventLoop::quit);
        QTest::mouseClick(find<QPushButton>("CommandSearch"), Qt::LeftButton);
        if (core->searching())
            untilEnd.exec();
        return !core->searching();
    }

    template <class Widget> Widget* find(const char* name) const {
        return window->findChild<Widget*>(QString::fromLatin1(name));
    }
    QString comboText(const char* name) const { return find<QComboBox>(name)->currentText(); }
    QString lineText(const char* name) const { return find<QLineEdit>(name)->text(); }

    std::filesystem::path savedDirectory;
    TempDir dir;
    Ui ui;
    std::unique_ptr<app::CoreBridge> core;
    std::unique_ptr<app::FormMain> window;
    bool ended = false;
};

} // namespace varnex::test
