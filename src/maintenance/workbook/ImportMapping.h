#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct Sheet;

// One row of the stored field map (cfg_import): which sheet column fills which
// column of the table. The map is only read: the user's choices live in the
// window, so every import starts from the stored map.
struct MappedField {
    QString caption;  // the field as the program names it
    QString column;   // the table's column
    QString heading;  // the sheet heading it is taken from; empty: not imported
};

namespace ImportMapping {

// The offered fields of the table in stored order; false when the map cannot be read.
bool read(QSqlDatabase db, const QString& table, QList<MappedField>* fields);

// Empties the headings the sheet does not have and returns them, so such a
// field is left blank instead of stopping the import.
QStringList clearMissingHeadings(QList<MappedField>& fields, const Sheet& sheet);

}  // namespace ImportMapping
