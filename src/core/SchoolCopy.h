#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// Moving a school's records between two databases of this program: a SQLite
// file and a database server, either way. Both must hold the same schema
// version; the target's tables are emptied and refilled in one transaction, so
// the target ends up either with every row of the source or as it was.
namespace SchoolCopy {

// How far the copy is, in thousandths of the source's rows.
using Progress = std::function<void(int permille)>;

// The school's own tables of an open database: the program's bookkeeping
// (version, change counter, SQLite's sequence table) left out, lower case.
QStringList schoolTables(QSqlDatabase db);

// Rows in a table; -1 when it cannot be read.
qint64 rowCount(QSqlDatabase db, const QString& table);

// Replaces every school table of target by the rows of the same table in
// source, keeping the row ids, then checks that each table holds as many rows
// as in the source. Nothing of target changes when it fails (*error says why).
bool replaceTables(QSqlDatabase source, QSqlDatabase target, QString* error, const Progress& progress = {});
// The same inside a transaction the caller has begun on target (and rolls back
// when this fails), so that other changes can join the same unit.
bool copyInto(QSqlDatabase source, QSqlDatabase target, QString* error, const Progress& progress = {});

// A school's database file moved into an empty server database: the tables
// and the records arrive in one transaction, so a failed move leaves the
// server database as empty as it was.
bool moveToEmptyServer(QSqlDatabase file, QSqlDatabase server, QString* error, const Progress& progress = {});

}  // namespace SchoolCopy
