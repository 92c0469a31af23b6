#include "DeliveredFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace DeliveredFiles {

QString dir() {
    // Relative to the programs' folder, never an absolute prefix: a package unpacked under another
    // root, or a build folder, finds its own copy.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' +
                           QStringLiteral(VELMOR_DELIVERED_FROM_BIN));
}

QString path(const QString& name) { return dir() + u'/' + name; }

QByteArray read(const QString& name) {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace DeliveredFiles
