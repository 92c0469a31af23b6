#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Files a school might choose by mistake in place of a sound backup, written
// into a folder from one: each with a word of the reason the check gives.
struct BadBackup {
    QString what;
    QString path;
    QString reason;
};

QList<BadBackup> writeBadBackups(const QString& folder, const QString& soundBackup);

// The bytes of a file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// The first value the statement reads from a database file; invalid when it cannot be read.
QVariant valueInFile(const QString& path, const QString& sql);
// The number of trainees in a database file, -1 when it cannot be read.
qint64 traineesInFile(const QString& path);
