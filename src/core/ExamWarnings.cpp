/*
 * Applies the exam deadline rules one trainee at a time. factsStatement builds the SQL that reads
 * the listed columns, the flags and dates the rules need, and one failed-booking count per attempt
 * rule; factsOf turns a row into ExamFacts; evaluate turns the facts into warnings in reason
 * order. The statement and factsOf must be given the same rules, because the counts sit at
 * FirstFailed + i. ofTrainee chains rule loading, the one-row read and evaluation.
 */
#include "ExamWarnings.h"

#include <QSqlQuery>

#include "DisplayRules.h"

namespace ExamWarnings {

namespace {

const QString kSubject2 = QStringLiteral("科目二");
const QString kSubject3 = QStringLiteral("科目三");

// The facts statement's columns: listedColumns() in this order, then what only
// the rules read, then one F_failed<i> per attempt rule.
enum Column {
    // These are positions in the facts statement's select list. The first 18 match
    // listedColumns(), Finished is F_useFlag, Subject2Flag is F_kemu2, and the failure counts
    // start at FirstFailed.
    Id, MainId, Code, Name, IdCard, LicenceClass, Permit, Phone, Coach, Plate, Salesman,
    Subject1, PileTest, SevenOfThree, Subject3, Subject3Date, Fee, AuditedPaid,
    Finished, Subject2Flag, FirstFailed
};

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

QDate storedDate(const QVariant& value) {
    // A no-date, NULL included, becomes an invalid QDate; other text is parsed from its first ten
    // characters.
    if (DisplayRules::isNoDate(value)) return {};
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

qint64 cents(double amount) { return qRound64(amount * 100); }

QString money(double amount) { return QString::number(amount, 'f', 2); }

ExamWarning dated(ExamWarning::Kind kind, const QString& reason, const QString& detail, const QDate& due,
                  const QDate& today) {
    // daysLeft counts from today: a due date ten days ahead gives 10, three days past gives -3,
    // and no due date gives 0.
    return {kind, reason, detail, due, due.isValid() ? int(today.daysTo(due)) : 0};
}

}  // namespace

QStringList reasons() {
    return {QStringLiteral("证明到期"), QStringLiteral("补考次数"), QStringLiteral("科目三等待期"),
            QStringLiteral("收款不足")};
}

QStringList makeUpItemsOf(const QString& subject) {
    if (subject.compare(kSubject2, Qt::CaseInsensitive) == 0) return {kSubject2, QStringLiteral("桩考")};
    return {subject};
}

bool hasPassed(const ExamFacts& facts, const QString& subject) {
    const auto is = [&subject](const char* name) { return subject.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0; };
    if (is("科目一")) return facts.subject1;
    // 科目二 counts as passed by either the pile-test flag or the F_kemu2 flag. A subject not named
    // here never counts as passed.
    if (is("科目二")) return facts.pileTest || facts.subject2;
    if (is("桩考")) return facts.pileTest;
    if (is("七选三")) return facts.sevenOfThree;
    if (is("科目三")) return facts.subject3;
    return false;
}

QList<ExamWarning> evaluate(const ExamFacts& facts, const ExamRules& rules, const QDate& today) {
    QList<ExamWarning> out;
    if (facts.finished) return out;
    const QStringList R = reasons();
    const QDate expiry =
        rules.permitYears > 0 && facts.permit.isValid() ? facts.permit.addYears(rules.permitYears) : QDate();

    const bool subjectsOpen = !hasPassed(facts, kSubject2) || !hasPassed(facts, kSubject3);
    // The warning starts once the expiry falls before today plus the warning months. With 3 years
    // and 2 months it appears when fewer than two months remain; with 0 months it appears only
    // after the expiry.
    if (expiry.isValid() && subjectsOpen && expiry < today.addMonths(rules.warnMonths)) {
        const qint64 days = today.daysTo(expiry);
        const QString detail = days < 0 ? QStringLiteral("学习驾驶证明 %1 已过期 %2 天").arg(iso(expiry)).arg(-days)
                                        : QStringLiteral("学习驾驶证明 %1 到期，剩 %2 天").arg(iso(expiry)).arg(days);
        out.append(dated(ExamWarning::Permit, R[0], detail, expiry, today));
    }

    for (int i = 0; i < rules.attemptLimits.size(); ++i) {
        const ExamRules::Named& rule = rules.attemptLimits[i];
        const int failed = facts.failedMakeUps.value(i);
        // With a limit of 5, four failed make-ups already warn, and five or more say the limit is
        // reached. value(i) gives 0 when the count is missing.
        if (rule.value <= 0 || failed < rule.value - 1 || hasPassed(facts, rule.name)) continue;
        const QString detail = failed >= rule.value
                                   ? QStringLiteral("%1已补考 %2 次，已达上限 %3 次").arg(rule.name).arg(failed).arg(rule.value)
                                   : QStringLiteral("%1已补考 %2 次（上限 %3 次）").arg(rule.name).arg(failed).arg(rule.value);
        out.append(dated(ExamWarning::Attempts, R[1], detail, expiry, today));
    }

    const int waiting = rules.waitingDaysOf(facts.licenceClass);
    if (waiting > 0 && facts.permit.isValid() && facts.subject3Date.isValid()) {
        const QDate allowed = facts.permit.addDays(waiting);
        // With 30 waiting days, a 科目三 date 20 days after the permit gives a warning, due on the
        // permit date plus 30.
        if (facts.subject3Date < allowed) {
            const QString detail = QStringLiteral("科目三日期 %1 在等待期内，%2 须满 %3 天，%4 起可考")
                                       .arg(iso(facts.subject3Date), facts.licenceClass.trimmed())
                                       .arg(waiting)
                                       .arg(iso(allowed));
            out.append(dated(ExamWarning::Waiting, R[2], detail, allowed, today));
        }
    }

    if (cents(facts.fee) > 0 && cents(facts.auditedPaid) < cents(facts.fee)) {
        const QString detail = QStringLiteral("已审核收款 %1 元，学费 %2 元，尚欠 %3 元")
                                   .arg(money(facts.auditedPaid), money(facts.fee), money(facts.fee - facts.auditedPaid));
        out.append(dated(ExamWarning::Payment, R[3], detail, QDate(), today));
    }
    return out;
}

QString line(const QList<ExamWarning>& warnings) {
    QStringList details;
    for (const ExamWarning& w : warnings) details.append(w.detail);
    return details.join(QStringLiteral("；"));
}

const QStringList& listedColumns() {
    static const QStringList columns = {
        QStringLiteral("F_ID"),      QStringLiteral("F_mainID"),    QStringLiteral("F_code"),
        QStringLiteral("F_name"),    QStringLiteral("F_SFZcode"),   QStringLiteral("F_BKcarType"),
        QStringLiteral("F_ZKZdate"), QStringLiteral("F_LXphone"),   QStringLiteral("F_JLemp"),
        QStringLiteral("F_CPcode"),  QStringLiteral("F_empName"),   QStringLiteral("F_kemu1"),
        QStringLiteral("F_ZK1"),     QStringLiteral("F_7X3"),       QStringLiteral("F_kemu3"),
        QStringLiteral("F_km3date"), QStringLiteral("F_SKprice"),   QStringLiteral("F_auditedPaid")};
    // The listed columns must match the enum values before Finished in number, or factsOf would
    // read the wrong positions.
    Q_ASSERT(columns.size() == Finished);
    return columns;
}

SqlStatement openTrainees() { return {QStringLiteral("(t.F_useFlag = 0 or t.F_useFlag is null)"), {}}; }

SqlStatement factsStatement(const ExamRules& rules, const SqlStatement& condition) {
    const QString noDate = QStringLiteral("1901-08-14");
    // F_auditedPaid is not read from the trainee but from a subquery. That subquery sits right
    // after the other listed columns, which keeps F_auditedPaid at its listed position as the last
    // one.
    QStringList select;
    for (const QString& column : listedColumns())
        if (column != QLatin1String("F_auditedPaid")) select.append(QStringLiteral("t.") + column);
    // An audited payment carries its audit date.
    SqlStatement s{QStringLiteral("select ") + select.join(u',') +
                       QStringLiteral(", (select sum(sk.F_SKprice) from t_SKrec as sk where sk.F_mainID = t.F_mainID "
                                      "and sk.F_SHdate >= ?) as F_auditedPaid, t.F_useFlag, t.F_kemu2"),
                   {noDate}};
    // Bookings count within the permit: a failed make-up dated before it belongs to an earlier one.
    for (int i = 0; i < rules.attemptLimits.size(); ++i) {
        const QStringList items = makeUpItemsOf(rules.attemptLimits[i].name);
        QStringList marks;
        QVariantList values;
        for (const QString& item : items) {
            marks.append(QStringLiteral("?"));
            values.append(item);
        }
        // The two dates bound after the items feed the permit and booking no-date tests. A failed
        // booking is counted unless both dates are set and the booking comes before the permit.
        values << noDate << noDate;
        s.add(QStringLiteral(", (select count(*) from t_BKrec as bk where bk.F_mainID = t.F_mainID "
                             "and bk.F_ItemName in (%1) and (bk.F_IFtg = 0 or bk.F_IFtg is null) "
                             "and (t.F_ZKZdate is null or t.F_ZKZdate < ? or bk.F_BKdate is null "
                             "or bk.F_BKdate < ? or bk.F_BKdate >= t.F_ZKZdate)) as F_failed%2")
                  .arg(marks.join(u','))
                  .arg(i),
              values);
    }
    // The where (1=1) is always true, so only the conditions added after it filter rows.
    s.add(QStringLiteral(" from T_employee as t where (1=1) "));
    return s.andCondition(condition);
}

ExamFacts factsOf(const QSqlQuery& row, const ExamRules& rules) {
    const auto flag = [&row](Column column) { return DisplayRules::yesNo(row.value(column)); };
    ExamFacts f;
    f.permit = storedDate(row.value(Permit));
    f.licenceClass = row.value(LicenceClass).toString().trimmed();
    f.finished = flag(Finished);
    f.subject1 = flag(Subject1);
    f.pileTest = flag(PileTest);
    f.subject2 = flag(Subject2Flag);
    f.sevenOfThree = flag(SevenOfThree);
    f.subject3 = flag(Subject3);
    f.subject3Date = storedDate(row.value(Subject3Date));
    f.fee = row.value(Fee).toDouble();
    f.auditedPaid = row.value(AuditedPaid).toDouble();
    // One count is read per attempt rule, from FirstFailed on, in the rules' order.
    for (int i = 0; i < rules.attemptLimits.size(); ++i) f.failedMakeUps.append(row.value(FirstFailed + i).toInt());
    return f;
}

std::optional<ExamFacts> storedFacts(QSqlDatabase db, const ExamRules& rules, qint64 traineeId) {
    QSqlQuery q(db);
    // No row for the id, or a failed query, gives nothing. The statement does not limit the read
    // to open trainees; evaluate returns no warnings for a finished one.
    if (!execQuiet(q, factsStatement(rules, {QStringLiteral("t.F_ID = ?"), {traineeId}})) || !q.next())
        return std::nullopt;
    return factsOf(q, rules);
}

QList<ExamWarning> ofTrainee(QSqlDatabase db, qint64 traineeId, const QDate& today) {
    const std::optional<ExamRules> rules = ExamRuleStore::load(db);
    // Rules that cannot be read give no warnings, the same result as a trainee with none.
    if (!rules) return {};
    const std::optional<ExamFacts> facts = storedFacts(db, *rules, traineeId);
    return facts ? evaluate(*facts, *rules, today) : QList<ExamWarning>();
}

}  // namespace ExamWarnings
