#include "app/SingleInstance.h"

#include "platform/UserInterface.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace varnex::app {

namespace {

QString defaultLockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(QStringLiteral("varnex.lock"));
}

} // namespace

SingleInstance::SingleInstance(const QString& lockPath)
    : lock_(std::make_unique<QLockFile>(lockPath.isEmpty() ? defaultLockPath() : lockPath)) {
    lock_->setStaleLockTime(0); // a lock whose holder has died is stale at once
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim(UserInterface& ui) {
    if (lock_->tryLock(0))
        return true;
    ui.showMessage(MessageIcon::Warning,
                   "VARNEX is already running, click OK, then type <ctrl> <esc> for the Task "
                   "Manager and select VARNEX.EXE from the Task List",
                   "VARNEX");
    return false;
}

} // namespace varnex::app
