#pragma once

#include <QString>

// Every running copy of the program holds a shared lock on a small file beside
// its database ("DovOrerData.db-lock") while its connection is open; a restore,
// which replaces the database under everyone, needs that lock alone. The
// operating system drops a lock with the process that held it, so a copy that
// crashed never blocks a restore.
class DatabaseLock {
public:
    enum Result {
        Held,         // the lock is ours
        Busy,         // another holder keeps us out
        Unavailable,  // no lock file can be made (a folder that can only be read)
    };

    DatabaseLock() = default;
    ~DatabaseLock() { release(); }
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    static QString lockFilePath(const QString& databasePath);

    // Shared with the other running copies; waits up to waitMs while a restore holds it alone.
    Result lockShared(const QString& databasePath, int waitMs);
    // Alone; Busy at once when anyone else holds it.
    Result lockAlone(const QString& databasePath);
    void release();

private:
    Result lock(const QString& databasePath, int operation, int waitMs);

    int fd_ = -1;
};
