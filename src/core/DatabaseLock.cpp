/*
 * Implements DatabaseLock with flock on a companion "-lock" file: running copies take a shared
 * lock, a restore an exclusive one. lock() drops any lock already held, opens or creates the file,
 * then tries a non-blocking flock every 50 ms until waitMs runs out. The descriptor kept in fd_ is
 * the lock itself, and release() closing it ends the lock.
 */
#include "DatabaseLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <QThread>
#include <cerrno>

QString DatabaseLock::lockFilePath(const QString& databasePath) { return databasePath + QStringLiteral("-lock"); }

DatabaseLock::Result DatabaseLock::lockShared(const QString& databasePath, int waitMs) {
    return lock(databasePath, LOCK_SH, waitMs);
}

DatabaseLock::Result DatabaseLock::lockAlone(const QString& databasePath) { return lock(databasePath, LOCK_EX, 0); }

DatabaseLock::Result DatabaseLock::lock(const QString& databasePath, int operation, int waitMs) {
    release();
    const QByteArray path = QFile::encodeName(lockFilePath(databasePath));
    // Close-on-exec: a program started from ours (a calculator, an editor) must
    // not keep the database marked as in use after we end.
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Read-only access is enough for flock, so an existing lock file in a folder without write
    // access still works.
    if (fd < 0) fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Unavailable;
    for (int waited = 0;; waited += 50) {
        if (::flock(fd, operation | LOCK_NB) == 0) {
            fd_ = fd;
            return Held;
        }
        // Any error other than contention or an interrupted call ends the wait as Unavailable.
        // With waitMs 5000 there are 101 tries, at waited 0 to 5000; lockAlone's 0 gives a single
        // try.
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (waited >= waitMs) {
            ::close(fd);
            return Busy;
        }
        QThread::msleep(50);
    }
    ::close(fd);
    return Unavailable;
}

void DatabaseLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing drops the lock
    fd_ = -1;
}
