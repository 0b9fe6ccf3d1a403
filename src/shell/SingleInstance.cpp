#include "shell/SingleInstance.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Who runs the program, as a name fit for a file. On Unix the numeric user
// id: the environment may name no user (USER unset), and two users must
// never share one lock in the shared temporary folder, where neither could
// take over the other's stale lock.
QString lockOwner() {
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    QString user = qEnvironmentVariable("USERNAME");
    user.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    return user;
#endif
}

// Where the lock lies: the user's runtime folder where the session has one
// (XDG_RUNTIME_DIR, the user's own and kept in memory, so that writing the
// lock, which is flushed to its disk, waits for no disk), otherwise the
// temporary folder.
QDir lockFolder() {
#ifdef Q_OS_UNIX
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        return QDir(runtime);
    }
#endif
    return QDir::temp();
}

} // namespace

SingleInstance::SingleInstance() {
    const QString user = lockOwner();
    lock_ = std::make_unique<QLockFile>(
        lockFolder().filePath(QStringLiteral("darvista-%1.lock").arg(user)));
    lock_->setStaleLockTime(0); // only a lock whose process is gone is stale
}

bool SingleInstance::acquire() {
    if (lock_->tryLock(0)) {
        return true;
    }
    // Only a lock that another running copy holds stops this one; a
    // temporary directory that cannot be written must not keep the program
    // from starting.
    return lock_->error() != QLockFile::LockFailedError;
}
