#include "app/SingleInstance.h"

#include "platform/EscapedText.h"
#include "platform/UserInterface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace varnex::app {

namespace {

// The user's runtime directory (Qt takes it only when it is the user's own,
// mode 0700); without one a directory of the user's cache, made private:
// never a name in /tmp that every user shares.
QString defaultLockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
              QStringLiteral("/varnex");
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
    }
    return QDir(dir).filePath(QStringLiteral("varnex.lock"));
}

} // namespace

SingleInstance::SingleInstance(QString lockPath)
    : path_(lockPath.isEmpty() ? defaultLockPath() : std::move(lockPath)),
      lock_(std::make_unique<QLockFile>(path_)) {
    lock_->setStaleLockTime(0); // a lock whose holder has died is stale at once
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim(UserInterface& ui) {
    // Reading a FIFO in the lock's place would never end.
    const QFileInfo existing(path_);
    if (existing.exists() && !existing.isFile()) {
        ui.showMessage(MessageIcon::Warning,
                       "The lock file " + escapedName(path_.toStdString()) +
                           " is not a regular file: remove it and start the program again",
                       "VARNEX");
        return false;
    }
    if (lock_->tryLock(0))
        return true;
    // A lock file that names no holder (empty, cut short, garbage) is stale:
    // no running copy could have written it.
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock_->error() == QLockFile::LockFailedError &&
        !lock_->getLockInfo(&pid, &host, &application) && lock_->removeStaleLockFile() &&
        lock_->tryLock(0))
        return true;
    ui.showMessage(MessageIcon::Warning,
                   "VARNEX is already running, click OK, then type <ctrl> <esc> for the Task "
                   "Manager and select VARNEX.EXE from the Task List",
                   "VARNEX");
    return false;
}

} // namespace varnex::app
