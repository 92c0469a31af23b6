/*
 * Runs the trainee editor's direct queries on T_employee. It reads a row, either whole or through
 * the text column list. It finds the next link number and the month's next Y-prefixed file number,
 * and checks whether a link, file or ID-card number is already held. claimNumbers combines these
 * under the numbering lock, replacing numbers that are already taken just before a new trainee is
 * written.
 */
#include "TraineeStore.h"

#include <QSqlQuery>

#include "DataDm.h"
#include "RecordWriter.h"
#include "SqlDialect.h"
#include "TableColumns.h"

QSqlRecord TraineeStore::read(TdmData& dm, qint64 id) {
    return RecordWriter::read(dm.database(), QStringLiteral("T_employee"), id);
}

QSqlRecord TraineeStore::readTexts(TdmData& dm, qint64 id) {
    const QString table = QStringLiteral("T_employee");
    // selectList supplies the column list that RecordWriter::read uses in place of the whole row.
    return RecordWriter::read(dm.database(), table, id, TableColumns::selectList(dm.database(), table));
}

qint64 TraineeStore::nextLinkNumber(TdmData& dm) {
    // Numbers freed by deleted rows are not reused, because the result always follows the current
    // largest link number.
    return dm.QueryInt(QStringLiteral("select max(F_mainID) from T_employee")) + 1;
}

bool TraineeStore::linkNumberTaken(TdmData& dm, qint64 linkNumber) {
    // True when some row holding this link number has a positive F_ID.
    return dm.QueryInt(QStringLiteral("select F_ID from T_employee where F_mainID = ?"), {linkNumber}) > 0;
}

std::optional<QString> TraineeStore::nextFileNumber(TdmData& dm, const QDate& today) {
    // The month key is yyyyMM, so every automatic number of a month is Y, then those six digits,
    // then a three-digit counter, e.g. Y + month + 042.
    const QString month = today.toString(QStringLiteral("yyyyMM"));
    const SqlStatement ofMonth =
        SqlDialect::digitsAfter(dm.database(), QStringLiteral("F_code"), QStringLiteral("Y") + month, 3);
    const QString next =
        dm.NextMonthCode(QStringLiteral("select max(F_code) from T_employee where ") + ofMonth.sql,
                         ofMonth.params, QStringLiteral("Y"), 3, today);
    // The sequence wraps to 000 after 999; that number would repeat a month's first ones.
    if (next.endsWith(QLatin1String("000"))) return std::nullopt;
    return next;
}

bool TraineeStore::claimNumbers(TdmData& dm, NewNumbers& numbers, bool automaticFileNumber, QString* problem,
                                const QDate& today) {
    QSqlDatabase db = dm.database();
    // The lock is taken before the checks below, so two seats cannot both pass those checks with
    // the same numbers.
    if (!SqlDialect::lockForNumbering(db, QStringLiteral("T_employee"))) {
        *problem = QStringLiteral("无法为新学员编号，请检查数据连接！");
        return false;
    }
    // A link number below 1, or one already held, is replaced by the largest plus one. A free
    // positive number is kept as shown.
    if (numbers.link < 1 || linkNumberTaken(dm, numbers.link)) numbers.link = nextLinkNumber(dm);
    // A hand-typed file number passes unchanged here. An automatic one is kept unless another
    // trainee already holds it; ownId 0 is passed because the new row has no id yet.
    if (!automaticFileNumber || !fileNumberTaken(dm, numbers.file, 0)) return true;
    try {
        const std::optional<QString> next = nextFileNumber(dm, today);
        if (next) {
            numbers.file = *next;
            return true;
        }
        *problem = QStringLiteral("本月自动生成的档案编号已经用完（999个），请手工输入档案编号！");
    } catch (const NumberingError& e) {
        *problem = QStringLiteral("无法生成档案编号：") + QString::fromStdString(e.what());
    }
    return false;
}

bool TraineeStore::fileNumberTaken(TdmData& dm, const QString& fileNumber, qint64 ownId) {
    // The trimmed number is what gets compared, and a blank number returns false without any
    // query.
    const QString number = fileNumber.trimmed();
    return !number.isEmpty() &&
           dm.QueryInt(QStringLiteral("select F_ID from T_employee where F_code = ? and F_ID <> ?"),
                       {number, ownId}) > 0;
}

bool TraineeStore::idCardTaken(TdmData& dm, const QString& idCard, qint64 ownId) {
    // Works the same way as the file-number check, applied to the ID-card column.
    const QString number = idCard.trimmed();
    return !number.isEmpty() &&
           dm.QueryInt(QStringLiteral("select F_ID from T_employee where F_SFZcode = ? and F_ID <> ?"),
                       {number, ownId}) > 0;
}
