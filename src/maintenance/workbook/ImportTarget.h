#pragma once

#include <QList>
#include <QString>

#include "SqlStatement.h"

// The three tables a workbook can be imported into, with what belongs to each:
// the main-window command, the sample workbook shown to the user, the columns
// that must not repeat, and the clean-up that follows the write.
struct ImportTarget {
    enum Kind { Staff = 1, Vehicles = 2, Trainees = 3 };

    Kind kind;
    QString table;
    QString command;         // the main-window command that opens this import
    QString caption;         // the command's caption
    QString toolName;        // the name velmor-tool takes: trainees, staff, vehicles
    QString sampleFile;      // the sample workbook in the program home
    QString codeColumn;      // the file number, plate or staff number
    QString codeCaption;
    QString identityColumn;  // the identity number; empty for vehicles
    // Run after the rows, in the same transaction: rows left without number and
    // name go, unset flags become "no", a new trainee links its records by its own key.
    QList<SqlStatement> cleanup;

    static const ImportTarget& of(Kind kind);
    // The target velmor-tool names, or nullptr.
    static const ImportTarget* byToolName(const QString& name);
};
