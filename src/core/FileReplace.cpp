#include "FileReplace.h"

#include <QFile>
#include <cstdio>

QString partFilePath(const QString& target) { return target + QStringLiteral(".part"); }

bool moveIntoPlace(const QString& finished, const QString& target, QString* error) {
    // rename() replaces the target atomically; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(finished).constData(), QFile::encodeName(target).constData()) == 0) return true;
    if (error) *error = QStringLiteral("无法替换原有文件");
    QFile::remove(finished);
    return false;
}
