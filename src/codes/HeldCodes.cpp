/*
 * Keeps one type's codes in a temporary table, heldCodes, while the dictionary window edits them.
 * open() copies the type's t_code rows in F_ID order, and add() and set() change only that copy.
 * save() writes every held row back to t_code in one transaction and then copies the type again.
 * F_row is the copy's own key, so new rows, which carry F_ID 0, can still be addressed.
 */
#include "HeldCodes.h"

#include <QSqlQuery>

#include "DataDm.h"
#include "MessageService.h"
#include "SqlDialect.h"
#include "SqlStatement.h"
#include "Transaction.h"

HeldCodes::~HeldCodes() {
    // The temporary table is dropped when the holder goes, but only while the connection is ready.
    if (dm_.isReady()) QSqlQuery(dm_.database()).exec(QStringLiteral("drop table if exists heldCodes"));
}

bool HeldCodes::open(const QString& typeKey) {
    // Dropping first lets open() also serve as the reload after save or cancel; the three steps
    // stop at the first failure.
    return dm_.RunSQL(QStringLiteral("drop table if exists heldCodes")) &&
           dm_.RunSQL(SqlDialect::definitionFor(dm_.database(),
                                                QStringLiteral("create temporary table heldCodes (F_row integer primary key, "
                                                               "F_ID integer, F_name text, F_code text)"))) &&
           dm_.RunSQL(QStringLiteral("insert into heldCodes (F_ID, F_name, F_code) "
                                     "select F_ID, F_name, F_code from t_code where F_type = ? order by F_ID"),
                      {typeKey});
}

QString HeldCodes::listSql() {
    return QStringLiteral("select F_row, F_ID, F_name, F_code from heldCodes order by F_row");
}

qint64 HeldCodes::add() {
    if (!dm_.RunSQL(QStringLiteral("insert into heldCodes (F_ID, F_name, F_code) values (0, '', '')"))) return 0;
    // max(F_row) is the row just inserted, since F_row is the integer primary key and a temporary
    // table is visible only on this connection.
    return dm_.QueryInt(QStringLiteral("select max(F_row) from heldCodes"));
}

bool HeldCodes::set(qint64 row, const QString& name, const QString& code) {
    return dm_.RunSQL(QStringLiteral("update heldCodes set F_name = ?, F_code = ? where F_row = ?"), {name, code, row});
}

bool HeldCodes::save(const QString& typeKey) {
    QSqlDatabase db = dm_.database();
    {
        Transaction transaction(db);
        QSqlQuery q(db);
        bool ok = transaction.active() &&
                  q.exec(QStringLiteral("select F_ID, F_name, F_code from heldCodes order by F_row"));
        QSqlQuery write(db);
        while (ok && q.next()) {
            const qint64 id = q.value(0).toLongLong();
            const QVariantList values{typeKey, q.value(1), q.value(2)};
            // An F_ID above 0 updates the existing code, rewriting its type as well; 0 marks a row
            // added in the window, which is inserted.
            ok = id > 0 ? execQuiet(write, {QStringLiteral("update t_code set F_type = ?, F_name = ?, F_code = ? "
                                                          "where F_ID = ?"),
                                            values + QVariantList{id}})
                        : execQuiet(write, {QStringLiteral("insert into t_code (F_type, F_name, F_code) values (?, ?, ?)"),
                                            values});
        }
        // Both queries are finished before the commit, so no open result set remains on the
        // connection when the transaction ends.
        q.finish();
        write.finish();
        if (!ok || !transaction.commit()) {
            ShowMess(QStringLiteral("保存失败，请检测数据库连接！"), MessageService::Error);
            return false;
        }
    }
    return open(typeKey);
}
