#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <sys/mount.h>

// A small tmpfs mounted on a folder, unmounted again when this goes. Remounted
// read-only it is a folder nobody may write, root included (a permission bit
// does not stop root).
class TmpfsMount {
public:
    explicit TmpfsMount(const QString& folder) : folder_(QFile::encodeName(folder)) {
        mounted_ = QDir().mkpath(folder) && ::mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=16m") == 0;
    }
    ~TmpfsMount() {
        if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    bool makeReadOnly() { return ::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};
