#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

class ImportPreview;
struct ImportTarget;

// What writing the preview came to.
struct ImportOutcome {
    bool ok = false;
    int written = 0;         // new rows that stay after the clean-up
    QString error;           // why nothing was written
    QStringList duplicates;  // "第N行：档案编号已存在（T001）": rows that held the write back
};

namespace ImportWriter {

// Writes every row of the preview into the target table and runs the table's
// clean-up, all in one transaction: either everything is stored or nothing is.
// The numbers are checked again against the table as it is now, inside the
// transaction; any row that repeats one holds the whole write back. `progress`
// hears the rows written now and then.
ImportOutcome write(QSqlDatabase db, const ImportTarget& target, const ImportPreview& preview,
                    const std::function<void(int)>& progress = {});

}  // namespace ImportWriter
