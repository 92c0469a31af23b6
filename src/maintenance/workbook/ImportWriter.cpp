/*
 * Stores a previewed sheet in its target table inside one Transaction. It loads the table's
 * present keys and turns the whole write away if any row's problem text against them is non-empty.
 * Otherwise it inserts the rows through one prepared statement, runs the target's clean-up
 * statements and commits. Every failure returns before the commit, with the database's reason, or
 * with a fixed text when that reason is blank.
 */
#include "ImportWriter.h"

#include <QSqlError>
#include <QSqlQuery>

#include "ImportPreview.h"
#include "Transaction.h"

namespace ImportWriter {

namespace {

// Columns go in preview order with one positional marker each: columns name and birth of table t
// give "insert into t (name, birth) values (?, ?)".
QString insertStatement(const ImportTarget& target, const ImportPreview& preview) {
    QStringList columns;
    for (const PreviewColumn& c : preview.columns()) columns << c.column;
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(target.table, columns.join(QStringLiteral(", ")),
             QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

}  // namespace

ImportOutcome write(QSqlDatabase db, const ImportTarget& target, const ImportPreview& preview,
                    const std::function<void(int)>& progress) {
    ImportOutcome outcome;
    const auto failed = [&outcome](const QSqlError& error) {
        outcome.error = error.text().trimmed().isEmpty() ? QStringLiteral("数据库写入失败") : error.text();
        return outcome;
    };
    Transaction transaction(db);
    if (!transaction.active()) return failed(db.lastError());

    // The keys are loaded after the transaction starts, so the check sees the table as it is now.
    const std::optional<ImportKeys> stored = ImportKeys::load(db, target);
    if (!stored) return failed(db.lastError());
    const int code = preview.codeColumn();
    for (int r = 0; r < preview.rowCount(); ++r) {
        const QString problem = preview.problem(r, *stored);
        if (problem.isEmpty()) continue;
        outcome.duplicates << QStringLiteral("第%1行：%2（%3）")
                                  .arg(preview.sheetRow(r))
                                  .arg(problem, code < 0 ? QString() : preview.text(r, code));
    }
    if (!outcome.duplicates.isEmpty()) {
        outcome.error = QStringLiteral("有%1行的编号或身份证号重复，没有导入任何资料").arg(outcome.duplicates.size());
        return outcome;
    }

    int inserted = 0;
    if (!preview.columns().isEmpty() && preview.rowCount() > 0) {
        QSqlQuery insert(db);
        if (!insert.prepare(insertStatement(target, preview))) return failed(insert.lastError());
        for (int r = 0; r < preview.rowCount(); ++r) {
            for (int c = 0; c < preview.columns().size(); ++c) insert.bindValue(c, preview.value(r, c));
            if (!insert.exec()) return failed(insert.lastError());
            ++inserted;
            // Reports at rows 0, 512, 1024 and so on, with the number of rows inserted before the
            // current one.
            if (progress && r % 512 == 0) progress(r);
        }
    }
    int removed = 0;
    QSqlQuery cleanup(db);
    for (const SqlStatement& statement : target.cleanup) {
        if (!execQuiet(cleanup, statement)) return failed(cleanup.lastError());
        // Only statements beginning with a lowercase "delete" count as removing rows. For example,
        // 100 rows inserted and 3 deleted report 97 written, and the count never goes below zero.
        if (statement.sql.startsWith(QLatin1String("delete"))) removed += cleanup.numRowsAffected();
    }
    if (!transaction.commit()) return failed(db.lastError());
    outcome.ok = true;
    outcome.written = std::max(0, inserted - removed);
    if (progress) progress(preview.rowCount());
    return outcome;
}

}  // namespace ImportWriter
