#pragma once

#include <QDateTime>
#include <QString>

// Putting a backup in place of the school's database. The chosen file is
// checked before anything is touched; the new database is written completely
// beside the old one and then moved into place in one step, and the replaced
// file stays beside it under a name that says when it was replaced. Any
// failure leaves the old database where it was.
namespace Restore {

// Why the file cannot serve as this program's database ("" when it can): not
// a database, damaged or cut short, another program's database, or one made by
// a newer release. The file is only read.
QString checkFile(const QString& path);

// <folder of the database>/<its name without ending>-replaced-<yyyyMMdd-hhmmss>.back,
// numbered on when that name is taken. The .back ending lets the restore's
// file chooser offer it, so a wrong restore can be undone the same way.
QString keptFilePath(const QString& databasePath, const QDateTime& when);

struct Result {
    enum Outcome { Restored, InUse, Failed };
    Outcome outcome = Failed;
    QString keptFile;  // the replaced database; empty when there was none
    QString error;     // why, when Failed
};

// Replaces the database at databasePath with a copy of source. The caller
// closes its own connection first; while any other connection of the program
// holds the database (DatabaseLock) nothing is done and InUse comes back. Works
// on connections of its own, so it may run on a worker thread.
Result restoreDatabase(const QString& databasePath, const QString& source,
                       const QDateTime& when = QDateTime::currentDateTime());

// Puts a backup file in place of the school's records on a database server,
// after the checks the file restore makes: every table is replaced in one
// transaction. While another seat is connected to the server database nothing
// is done and InUse comes back. Before anything is replaced the records as
// they stand are written to a file in keptFolder (Result::keptFile). Works on a
// connection of its own, so it may run on a worker thread.
Result restoreIntoServer(const QString& uri, const QString& source, const QString& keptFolder,
                         const QDateTime& when = QDateTime::currentDateTime());

// Removes the partial new database a restore cut short (the program killed or
// the machine switched off midway) left beside the database. Called while the
// database is held open, when no restore can be running.
void removeLeftovers(const QString& databasePath);

}  // namespace Restore
