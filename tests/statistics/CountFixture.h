#pragma once

// A small school written for the statistics tests: twelve trainees with
// hand-chosen dates, flags, coaches, plates and salesmen, their make-up exams
// and payments. The counts the tests expect are worked out by hand from the
// tables below (the office's "today" is 2024-12-31).

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QVariantMap>

#include "SqlDialect.h"
#include "SqlStatement.h"
#include "StatisticsCounts.h"
#include "TestHome.h"

namespace CountFixture {

inline const QDate today(2024, 12, 31);
inline const QString noDate = QStringLiteral("1900-08-14");

// T1…T12; link numbers 1…12. Columns: code, name, id card, enrolled, address,
// licence class, sex, phone, coach, plate, salesman, 已通过, then per subject
// (科目一, 桩考, 七选三, 科目三) passed and date, fee, payment state.
inline bool write(QSqlDatabase db) {
    const QVariant null;
    const QString nd = noDate;
    // clang-format off
    const QList<QVariantList> trainees = {
        {"Y2401001", "张三", "440301199001011234", "2024-01-01", "深圳市福田区人民路1号", "C1", "男", "13800000001",
         "张教练", "粤B1234学", "业务甲", 1, 1, "2024-02-10", 1, "2024-03-01", 1, "2024-03-20", 1, "2024-05-01", 3000, 1},
        {"Y2403002", "李四", "440301199202022345", "2024-03-15", "深圳市罗湖区建设路2号", "C1E", "女", "13900000002",
         "张教练", "粤B1234学", "业务甲", 0, 1, "2024-04-20", 0, "2024-05-10", 0, nd, 0, nd, 3000, 0},
        {"Y2412003", "王五", "440301199303033456", "2024-12-31", "东莞市解放路3号", "C1", "男", "13700000003",
         "张教练", "粤B1234学", "业务乙", 0, 0, "2025-01-05", 0, nd, 0, nd, 0, nd, 3200, 0},
        {"Y2312004", "赵六", "440301198804044567", "2023-12-31", "深圳市南山区中山路4号", "C2", "男", "13600000004",
         "张教练", "粤B1234学", "业务乙", 1, 1, "2024-01-01", 1, "2024-02-02", 1, "2024-02-20", 1, "2024-03-03", 3000, 1},
        {"Y2402005", "孙七", "440301199505055678", "2024-02-01", "深圳市宝安区和平路5号", "C2", "女", "13500000005",
         "李教练", "粤B5678学", "业务甲", 0, 0, "2024-03-03", 0, nd, 0, nd, 0, nd, 2800, 0},
        {"Y2405006", "周八", "440301199606066789", "2024-05-05", "惠州市新华路6号", "B2", "男", "13400000006",
         "李教练", "粤B5678学", "O'Neil", null, 1, "2024-06-01", 0, nd, 0, nd, 0, nd, 5000, null},
        {"Y2207007", "吴九", "440301198707077890", "2022-07-07", "深圳市龙岗区友谊路7号", "C1", "女", "13300000007",
         "李教练", "粤B5678学", "业务甲", 1, 1, "2022-08-08", 1, "2022-09-09", 1, "2022-09-20", 1, "2022-11-11", 3000, 2},
        {"Y2404008", "郑十", "440301199808088901", "2024-04-04", "深圳市福田区胜利路8号", "C1", "男", "13200000008",
         null, "粤B1123学", "业务乙", 0, 1, "2024-05-05", 0, nd, 0, nd, 0, nd, 3000, 7},
        {"Y2404009", "冯一", "440301199909099012", "2024-04-10", "深圳市福田区文化路9号", "C1", "女", "13100000009",
         "", "粤B1123学", "业务乙", 0, null, "2024-05-20", 0, nd, 0, nd, 0, nd, 3000, 0},
        {"Y2103010", "陈二", "440301198010100123", "2021-03-03", "深圳市盐田区迎宾大道10号", "C2", "男", "13000000010",
         "王教练", "粤B9999学", "业务甲", 0, 1, "2024-03-10", 0, nd, 0, nd, 0, nd, 3000, 0},
        {"Y2406011", "王_明", "440301200011110234", "2024-06-15", "深圳市福田区人民路11号", "C1", "男", "15800000011",
         "张教练", "粤B1234学", "业务甲", 0, 0, "2024-06-15", 0, nd, 0, nd, 0, nd, 3000, 0},
        {"Y2408012", "钱多", "440301200112120345", "2024-08-08", "深圳市龙华区人民路12号", "C1", "女", "15900000012",
         "李教练", "粤B5678学", "O'Neil", 1, 1, "2024-09-01", 1, "2024-09-20", 1, "2024-10-01", 1, "2024-11-11", 4000, 1},
    };
    // clang-format on
    QList<SqlStatement> rows;
    for (int i = 0; i < trainees.size(); ++i)
        rows.append(
            {QStringLiteral(
                 "insert into T_employee (F_mainID, F_code, F_name, F_SFZcode, F_BMdate, F_JTaddress, "
                 "F_BKcarType, F_Sex, F_LXphone, F_JLemp, F_CPcode, F_empName, F_useFlag, "
                 "F_kemu1, F_km1date, F_zk1, F_zkdate, F_7x3, F_7x3date, F_kemu3, F_km3date, "
                 "F_SKprice, F_SKflag) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             QVariantList{i + 1} + trainees[i]});
    // Make-up exams: link number, subject, date, passed. Link 99 has no trainee.
    const QList<QVariantList> makeUps = {
        {1, "科目一", "2024-02-05", 0},  {2, "桩考", "2024-05-20", 1},   {5, "科目一", "2024-03-01", 1},
        {7, "科目三", "2022-10-10", 1},  {6, "科目一", "2024-12-31", 0}, {4, "桩考", "2023-12-31", 1},
        {99, "科目一", "2024-04-04", 1}, {3, "科目一", "2025-01-01", 0},
    };
    for (const QVariantList& m : makeUps)
        rows.append({QStringLiteral(
                         "insert into t_BKrec (F_mainID, F_ItemName, F_BKdate, F_IFtg, F_FZemp, F_opername) "
                         "values (?,?,?,?,'负责人','admin')"),
                     m});
    // Payments: link number, amount, date, auditor (empty, NULL or blanks: not audited).
    const QList<QVariantList> payments = {
        {1, 1000, "2024-01-01", "审核员"}, {1, 500, "2024-02-01", "审核员"},
        {1, 800, "2024-03-01", ""},        {2, 1000, "2024-03-15", null},
        {2, 2000, "2024-04-15", "审核员"}, {4, 3000, "2024-01-05", "审核员"},
        {6, 5500, "2024-05-05", "审核员"}, {12, 4000, "2024-08-08", "  "},
        {99, 700, "2024-04-04", "审核员"},
    };
    for (const QVariantList& p : payments)
        rows.append(
            {QStringLiteral("insert into t_SKrec (F_mainID, F_SKprice, F_SKdate, F_SHemp) values (?,?,?,?)"),
             p});
    return execAllQuiet(db, rows);
}

// A program home whose database holds the fixture.
class School {
public:
    School() : ok_(home_.ok() && write(home_.dm().database())) {}
    bool ok() const { return ok_; }
    QSqlDatabase db() { return home_.dm().database(); }
    TdmData& dm() { return home_.dm(); }

private:
    TestHome home_;
    bool ok_;
};

// The filter with one change, for tables of cases.
template <typename Change>
StatisticsFilter with(StatisticsFilter filter, Change change) {
    change(filter);
    return filter;
}

// 本年 on the fixture's today.
inline StatisticsFilter thisYear() {
    StatisticsFilter f;
    f.period = {PeriodKind::ThisYear, std::nullopt, std::nullopt, today};
    return f;
}

// 历史 with the given pickers (std::nullopt: box not ticked).
inline StatisticsFilter history(std::optional<QDate> from = std::nullopt,
                                std::optional<QDate> to = std::nullopt) {
    StatisticsFilter f;
    f.period = {PeriodKind::History, from, to, today};
    return f;
}

// The rows of a count's result, read on the connection that counted.
inline QList<QVariantMap> rowsOf(QSqlDatabase db, const StatisticsResult& result) {
    QList<QVariantMap> rows;
    if (!result.ok) {
        QTest::qFail(qPrintable(QStringLiteral("count failed: ") + result.error), __FILE__, __LINE__);
        return rows;
    }
    QSqlQuery q(db);
    if (!execQuiet(q, result.rows)) {
        QTest::qFail(qPrintable(QStringLiteral("result unreadable: ") + result.rows.sql), __FILE__, __LINE__);
        return rows;
    }
    while (q.next()) {
        QVariantMap row;
        const QStringList names = SqlDialect::fieldNames(q);
        for (int i = 0; i < names.size(); ++i) row.insert(names[i], q.value(i));
        rows.append(row);
    }
    return rows;
}

// The named columns of each row, as text lines "a|b|c" (numbers as written
// with their fraction when they have one), so a table of cases reads plainly.
inline QStringList linesOf(const QList<QVariantMap>& rows, const QStringList& columns) {
    QStringList lines;
    for (const QVariantMap& row : rows) {
        QStringList cells;
        for (const QString& c : columns) {
            const QVariant v = row.value(c);
            cells.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2)
                                                         : v.toString());
        }
        lines.append(cells.join(u'|'));
    }
    return lines;
}

}  // namespace CountFixture
