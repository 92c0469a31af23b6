/*
 * Turns the main window's filter choices into the trainee list's SQL. It also holds the tables
 * that tie box entries to columns: the search field box and the navigation type box each index
 * parallel lists of captions, fill statements and column names. build assembles the statement from
 * these lookups, and narrows tells whether a new filter only shrinks the rows of the old one.
 * deleteTrainee removes a trainee's rows from three tables in one call.
 */
#include "TraineeQuery.h"

#include "DataDm.h"

namespace TraineeQuery {

const QStringList& searchFieldCaptions() {
    static const QStringList captions = {QStringLiteral("姓    名"), QStringLiteral("档案编号"),
                                         QStringLiteral("身份证号"), QStringLiteral("家庭住址"),
                                         QStringLiteral("联系方式"), QStringLiteral("备    注")};
    return captions;
}

// QStringList::value returns an empty string for an index out of range. So -1 (no field chosen),
// or any entry past the six, yields no column, and build then adds no search condition.
QString searchFieldColumn(int entry) {
    static const QStringList columns = {QStringLiteral("F_name"),      QStringLiteral("F_code"),
                                        QStringLiteral("F_SFZcode"),   QStringLiteral("F_JTaddress"),
                                        QStringLiteral("F_LXphone"),   QStringLiteral("F_memo1")};
    return columns.value(entry);
}

const QStringList& navigationCaptions() {
    static const QStringList captions = {QStringLiteral("报考车型"), QStringLiteral("教 练 员"),
                                         QStringLiteral("车牌号码"), QStringLiteral("业 务 员")};
    return captions;
}

// Each statement lists the distinct non-empty names of one type, ordered by the smallest key in
// each group, which is the order they were first entered. Types 1 and 3 take staff whose duty text
// contains the role. Any other type returns an empty string.
QString navigationFillSql(int type) {
    switch (type) {
        case 0: return QStringLiteral("select F_name from t_code where (F_name <> '') and F_type = 'bkcartype' "
                                       "group by F_name order by min(F_ID)");
        case 1: return QStringLiteral("select F_name from EmpList where (F_name <> '') and F_duty like '%教练员%' "
                                       "group by F_name order by min(F_ID)");
        case 2: return QStringLiteral("select F_name from t_code where (F_name <> '') and F_type = 'cpcode' "
                                       "group by F_name order by min(F_ID)");
        case 3: return QStringLiteral("select F_name from EmpList where (F_name <> '') and F_duty like '%业务员%' "
                                       "group by F_name order by min(F_ID)");
        default: return {};
    }
}

QString navigationColumn(int type) {
    static const QStringList columns = {QStringLiteral("F_BKcarType"), QStringLiteral("F_JLemp"),
                                        QStringLiteral("F_CPcode"), QStringLiteral("F_empName")};
    return columns.value(type);
}

SqlStatement build(const QString& selectList, const TraineeFilter& filter, const SqlStatement& scope) {
    SqlStatement s{QStringLiteral("select ") + selectList + QStringLiteral(" from T_employee where (1=1) "), {}};
    s.andCondition(scope);
    const QString searchColumn = searchFieldColumn(filter.searchField);
    // Added even for an empty text: it then hides trainees whose value is NULL.
    if (!searchColumn.isEmpty()) s.andContains(searchColumn, filter.searchText.trimmed());
    if (!filter.includeFinished) s.add(QStringLiteral("and F_useFlag = 0 "));
    // The radio index is one above the stored flag: state 1 (未付清) asks for F_SKflag = 0, and state
    // 3 asks for 2. State 0 adds nothing.
    if (filter.paymentState > 0) s.add(QStringLiteral("and F_SKflag = ? "), {filter.paymentState - 1});
    const QString navColumn = navigationColumn(filter.navigationType);
    // The value is bound only when a real row is chosen and the type is known. The "全部" row, or a
    // type of -1, leaves the column unfiltered.
    if (filter.navigationValue && !navColumn.isEmpty())
        s.add(QStringLiteral("and %1 = ? ").arg(navColumn), {*filter.navigationValue});
    s.add(QStringLiteral(" order by F_code"));
    return s;
}

bool narrows(const TraineeFilter& before, const TraineeFilter& after) {
    if (searchFieldColumn(after.searchField).isEmpty() || before.searchField != after.searchField ||
        before.includeFinished != after.includeFinished || before.paymentState != after.paymentState ||
        before.navigationType != after.navigationType || before.navigationValue != after.navigationValue)
        return false;
    // Only the ASCII letters A to Z are folded to lower case; every other character, full-width
    // letters included, must match exactly.
    const auto folded = [](const QString& text) {
        QString f = text.trimmed();
        for (QChar& c : f)
            if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
        return f;
    };
    // Example: old text "zh" and new text " Zhang " fold to "zh" and "zhang", so narrows returns
    // true. An empty old text is contained in any new text, so it always narrows once the other
    // choices are equal.
    return folded(after.searchText).contains(folded(before.searchText));
}

bool deleteTrainee(TdmData& dm, qint64 mainId) {
    QList<SqlStatement> deletes;
    // The make-up exam and reminder rows are deleted before the trainee rows, all by F_mainID, so
    // every row sharing that link number goes, not just one trainee key.
    for (const char* table : {"t_BKrec", "t_TXrec", "T_employee"})
        deletes.append({QStringLiteral("delete from %1 where F_mainID = ?").arg(QLatin1String(table)), {mainId}});
    return execAllQuiet(dm.database(), deletes);
}

}  // namespace TraineeQuery
