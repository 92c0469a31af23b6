#pragma once

#include <QByteArray>
#include <QString>

// The files every new home is made from - database schema and seed rows,
// config.ini, report templates, sample workbooks, the read-me, demo pictures.
// They sit in share/velmor beside the folder of the programs: under the
// installed prefix (/usr/share/velmor for /usr/bin/velmor) and mirrored by the
// build in the build folder, so both find them the same way.
namespace DeliveredFiles {

QString dir();
// name relative to the delivered folder, e.g. "Qr/README.md".
QString path(const QString& name);
// The file's bytes; empty when it is missing or cannot be read.
QByteArray read(const QString& name);

}  // namespace DeliveredFiles
