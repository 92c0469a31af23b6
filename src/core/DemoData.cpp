/*
 * Fills an empty database with generated driving-school data: staff and their cars first, then,
 * for each trainee, a trainee row plus make-up exam, payment and reminder rows, all inside one
 * transaction that is committed only after every insert succeeds. A fixed-seed generator makes the
 * same trainee count on the same day produce the same rows. A second generator drives the
 * per-trainee records, so changing those leaves the trainee rows as they were. Indexes of the
 * bulk-filled tables are dropped before the load and recreated from their saved definitions before
 * the commit. Any failure returns false with the driver's text in *error.
 */
#include "DemoData.h"

#include <sqlite3.h>

#include <QDate>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <array>

#include "BulkInsert.h"
#include "DeliveredFiles.h"
#include "SqlDialect.h"
#include "SqliteHandle.h"
#include "Transaction.h"

namespace DemoData {

namespace {

// A small fixed generator: the standard distributions differ between library versions.
class Random {
public:
    explicit Random(quint64 seed) : state_(seed) {}
    quint32 next() {
        // Multiply and add wrap modulo 2^64 on the unsigned state; shifting by 33 keeps the top 31
        // bits, the better-mixed ones.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(state_ >> 33);
    }
    // Zero or a negative n yields 0; otherwise a value in [0, n) taken by remainder.
    int below(int n) { return n <= 0 ? 0 : int(next() % quint32(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, size_t N>
    const T& pick(const std::array<T, N>& items) { return items[size_t(below(int(N)))]; }
    const QString& pick(const QStringList& items) { return items[below(int(items.size()))]; }

private:
    quint64 state_;
};

// Repeated names weight the pick: an entry listed three times among 40 is chosen about 3 times in
// 40.
const std::array<const char*, 40> kSurnames = {
    "王", "王", "王", "李", "李", "张", "张", "刘", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡",
    "郭", "何", "高", "林", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯", "邓", "曹", "彭", "曾", "肖", "田", "董"};
const std::array<const char*, 48> kGiven = {
    "小明", "小红", "小刚", "小燕", "小军", "伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "洋", "艳", "勇",
    "军", "杰", "娟", "涛", "明", "超", "秀英", "霞", "平", "刚", "桂英", "建华", "建国", "志强", "海燕", "晓东",
    "文博", "子涵", "欣怡", "浩然", "雨轩", "梓萱", "宇航", "思远", "佳怡", "俊杰", "嘉欣", "天佑", "一鸣", "若曦",
    "小龙", "晨曦"};
const std::array<const char*, 12> kDistricts = {"福田区", "罗湖区", "南山区", "宝安区", "龙岗区", "龙华区",
                                                "盐田区", "坪山区", "光明区", "大鹏新区", "东莞市", "惠州市"};
const std::array<const char*, 10> kStreets = {"人民路", "建设路", "解放路", "中山路", "和平路",
                                              "新华路", "友谊路", "胜利路", "文化路", "迎宾大道"};
// Licence classes weighted as a school sees them: most trainees take C1 or C2.
const std::array<const char*, 20> kClasses = {"C1", "C1", "C1", "C1", "C1", "C1", "C1", "C1", "C2", "C2",
                                              "C2", "C2", "B2", "B2", "A1", "A2", "B1", "D", "E", "C3"};
const std::array<const char*, 4> kSubjects = {"科目一", "桩考", "七选三", "科目三"};
const std::array<const char*, 5> kAwokeTimes = {"08:30", "09:00", "10:00", "14:00", "15:30"};
const std::array<const char*, 5> kCaptions = {"预约科目一考试", "桩考练车安排", "补交学费", "领取驾驶证", "体检提醒"};
// Brands and models as the seeded code lists name them, so the vehicle list's value list finds them.
const std::array<std::pair<const char*, const char*>, 6> kModels = {
    {{"大众", "桑塔纳"}, {"大众", "捷达"}, {"丰田", "卡罗拉"}, {"雪佛兰", "赛欧"}, {"解放", "解放J6"}, {"宇通", "宇通客车"}}};
const std::array<const char*, 5> kColours = {"白色", "银色", "红色", "蓝色", "黑色"};

// The literals are UTF-8 source text; fromUtf8 turns them into QString.
QString str(const char* s) { return QString::fromUtf8(s); }

// Digits of a non-negative number, zero-padded to at least `width`. The demo
// writes millions of numbers and dates, too many for QString::arg and QDate::toString.
QString digits(qint64 value, int width) { return QString::number(value).rightJustified(width, u'0'); }

// "yyyy-MM-dd", or without the dashes.
QString dateText(const QDate& d, bool dashes) {
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    // Ten units fit the longest form, 4+1+2+1+2 with dashes. put writes each number right to left
    // into its fixed width, so month 3 becomes "03" and the day 5 becomes "05".
    char16_t text[10];
    int n = 0;
    const auto put = [&](int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10) text[n + i] = char16_t(u'0' + value % 10);
        n += width;
    };
    put(year, 4);
    if (dashes) text[n++] = u'-';
    put(month, 2);
    if (dashes) text[n++] = u'-';
    put(day, 2);
    // char16_t and QChar are both one UTF-16 unit, so the buffer is read as QChar without
    // conversion.
    return QString(reinterpret_cast<const QChar*>(text), n);
}

QString isoDate(const QDate& d) { return dateText(d, true); }
QString noDate() { return QStringLiteral("1900-08-14"); }

// Empty bytes when the delivered picture is missing, through DeliveredFiles::read.
QByteArray demoPicture(const char* name) { return DeliveredFiles::read(QStringLiteral("demo/") + QLatin1String(name)); }

QString personName(Random& r) { return str(r.pick(kSurnames)) + str(r.pick(kGiven)); }

// 18 characters: a fixed four-digit prefix, two random digits, the birth date as yyyyMMdd, three
// random digits and a last character drawn from 0-9 or X.
QString idCard(Random& r, const QDate& birth) {
    QString id = QStringLiteral("4403") + digits(r.below(100), 2) + dateText(birth, false);
    id += digits(r.below(1000), 3);
    id += QStringLiteral("0123456789X")[r.below(11)];
    return id;
}

QString phone(Random& r) {
    // A digit from 3 to 8; with the leading 1 and nine zero-padded digits the number has 11
    // digits.
    const QString carrier = QString::number(3 + r.below(6));
    return u'1' + carrier + digits(r.below(1000000000), 9);
}

// Names and plates in insertion order; plates[i] belongs to coaches[i], which the trainee loop
// relies on when it takes coach and plate by the same index.
struct Staff {
    QStringList coaches, salesmen, office, plates;
};

// Fills *error only when a pointer was given; the statement stays prepared for the next bind.
bool exec(QSqlQuery& q, QString* error) {
    if (q.exec()) return true;
    if (error) *error = q.lastError().text();
    return false;
}

bool fillStaff(QSqlDatabase& db, Random& r, int trainees, Staff& staff, QString* error) {
    // Counts scale with trainees but have floors: 3000 trainees give 10 coaches, 3 salesmen
    // (3000/1500 is 2, raised to 3) and 4 office staff, 17 rows with codes 001 to 017.
    const int coaches = std::max(6, trainees / 300);
    const int salesmen = std::max(3, trainees / 1500);
    const int office = 4;
    const QByteArray photos[] = {demoPicture("photo1.jpg"), demoPicture("photo2.jpg")};
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "insert into EmpList (F_code, F_name, F_sex, F_dept, F_duty, F_xueLI, F_phone, F_birthday, F_SFZcode, "
        "F_email, F_address, F_memo1, F_flag, F_imagepath, F_empImage, F_HYstatus, F_JZjibie, F_LYdate) "
        "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    const int total = coaches + salesmen + office;
    QSet<QString> used;
    for (int i = 0; i < total; ++i) {
        // Indexes below coaches are coaches, the next `salesmen` are salesmen, and the rest are
        // office staff.
        const bool isCoach = i < coaches, isSalesman = !isCoach && i < coaches + salesmen;
        // Trainee files refer to staff by name, so staff names must be unique.
        QString name = personName(r);
        // A repeated name gets its index appended, so a second "王伟" drawn at i 7 is stored as
        // "王伟7".
        if (used.contains(name)) name += QString::number(i);
        used.insert(name);
        (isCoach ? staff.coaches : isSalesman ? staff.salesmen : staff.office).append(name);
        // Birth falls somewhere in the 35*365 days after the base day written here.
        const QDate birth = QDate(1960, 1, 1).addDays(r.below(365 * 35));
        const bool male = r.chance(isCoach ? 85 : 50);
        const bool photo = r.chance(30);
        q.bindValue(0, QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        q.bindValue(1, name);
        q.bindValue(2, male ? str("男") : str("女"));
        q.bindValue(3, isCoach ? str("教练部") : isSalesman ? str("招生部") : str("办公室"));
        q.bindValue(4, isCoach ? str("教练员") : isSalesman ? str("业务员") : str("文员"));
        q.bindValue(5, str(r.chance(50) ? "高中" : "大专"));
        q.bindValue(6, phone(r));
        q.bindValue(7, isoDate(birth));
        q.bindValue(8, idCard(r, birth));
        q.bindValue(9, QStringLiteral("staff%1@example.com").arg(i + 1));
        q.bindValue(10, str(r.pick(kDistricts)) + str(r.pick(kStreets)) + QString::number(1 + r.below(300)) + str("号"));
        q.bindValue(11, QString());
        q.bindValue(12, r.chance(5) ? 1 : 0);
        q.bindValue(13, photo ? QStringLiteral("staff%1.jpg").arg(i + 1) : QString());
        // Without a photo a null variant typed as QByteArray is bound, so the column gets NULL of
        // the blob type rather than empty bytes.
        q.bindValue(14, photo ? QVariant(photos[i % 2]) : QVariant(QMetaType(QMetaType::QByteArray)));
        q.bindValue(15, str(r.chance(60) ? "已婚" : "未婚"));
        q.bindValue(16, isCoach ? str("A1") : str("C1"));
        q.bindValue(17, isoDate(QDate(2005, 1, 1).addDays(r.below(365 * 15))));
        if (!exec(q, error)) return false;
    }

    const QByteArray carPhoto = demoPicture("car1.jpg");
    q.prepare(QStringLiteral(
        "insert into CarList (F_code, F_name, F_xingHao, F_type, F_yanSE, F_FDJcode, F_CJcode, F_ZaiZhong, "
        "F_ZuoWei, F_YouHao, F_KaiShiLC, F_GRdate, F_GRprice, F_JSYemp, F_dept, F_BanZu, F_status, F_memo1, "
        "F_flag, F_CarImage1, F_ImagePath1) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < coaches; ++i) {
        // Plate numbers run upward from 1000 with four digits between the fixed head and tail, so
        // coach 0 gets "粤B1000学" and coach 1 "粤B1001学".
        const QString plate = str("粤B") + QStringLiteral("%1").arg(1000 + i, 4, 10, QLatin1Char('0')) + str("学");
        staff.plates.append(plate);
        const bool photo = r.chance(40);
        q.bindValue(0, plate);
        // The pair is bound by reference into brand and model, which must match the seeded code
        // lists.
        const auto& [brand, model] = r.pick(kModels);
        q.bindValue(1, str(brand));
        q.bindValue(2, str(model));
        // Every fifth car, at i 0, 5, 10 and so on, is a B2 vehicle and also gets a load of 5.0
        // and 30 seats; the rest are C1 with 1.5 and 5.
        q.bindValue(3, str(i % 5 == 0 ? "B2" : "C1"));
        q.bindValue(4, str(r.pick(kColours)));
        q.bindValue(5, QStringLiteral("FD%1").arg(r.below(100000000), 8, 10, QLatin1Char('0')));
        q.bindValue(6, QStringLiteral("LSV%1").arg(r.below(100000000), 8, 10, QLatin1Char('0')));
        q.bindValue(7, i % 5 == 0 ? 5.0 : 1.5);
        q.bindValue(8, QString::number(i % 5 == 0 ? 30 : 5));
        q.bindValue(9, QStringLiteral("0.0%1").arg(7 + r.below(5)));
        q.bindValue(10, double(r.below(200000)));
        q.bindValue(11, isoDate(QDate(2010, 1, 1).addDays(r.below(365 * 12))));
        q.bindValue(12, double(60000 + r.below(120000)));
        // Each car's driver is the coach of the same index, matching staff.plates.
        q.bindValue(13, staff.coaches[i]);
        q.bindValue(14, str("教练部"));
        q.bindValue(15, str(i % 2 ? "一组" : "二组"));
        q.bindValue(16, str(r.chance(90) ? "正常" : "维修"));
        q.bindValue(17, QString());
        q.bindValue(18, r.chance(5) ? 1 : 0);
        q.bindValue(19, photo ? QVariant(carPhoto) : QVariant(QMetaType(QMetaType::QByteArray)));
        q.bindValue(20, photo ? QStringLiteral("car%1.jpg").arg(i + 1) : QString());
        if (!exec(q, error)) return false;
    }
    return true;
}

// The indexes of the tables the demo fills in bulk. An index is built from
// sorted rows much faster than it grows one row by row, so they are dropped
// before the rows go in and created again, from their own statements, after.
bool dropIndexes(QSqlDatabase& db, QStringList* creates, QString* error) {
    const QList<SqlDialect::Index> found = SqlDialect::indexes(
        db, {QStringLiteral("T_employee"), QStringLiteral("t_BKrec"), QStringLiteral("t_SKrec"), QStringLiteral("t_TXrec")});
    QSqlQuery q(db);
    for (const SqlDialect::Index& index : found) {
        *creates << index.definition;
        // Inner double quotes are doubled so the name stays one quoted identifier. The definition
        // was saved just above, before the drop, so fill can create the index again.
        if (!q.exec(QStringLiteral("drop index \"%1\"").arg(QString(index.name).replace(u'"', QStringLiteral("\"\""))))) {
            if (error) *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

}  // namespace

// Every write below runs inside tx; an early return leaves it without a commit.
bool fill(QSqlDatabase db, int trainees, QString* error) {
    // Fixed seed, so each run draws the same sequence.
    Random r(20121201);
    Transaction tx(db);
    if (!tx.active()) {
        if (error) *error = db.lastError().text();
        return false;
    }
    Staff staff;
    if (!fillStaff(db, r, trainees, staff, error)) return false;

    const QByteArray photos[] = {demoPicture("photo1.jpg"), demoPicture("photo2.jpg")};
    const QDate today = QDate::currentDate();
    // Enrolments spread over the last six years, oldest first, so file numbers rise with the rows.
    const QDate first = today.addYears(-6);
    const qint64 span = first.daysTo(today);

    // Kept alive until fill returns, so it spans the whole bulk load.
    const SqlDialect::BulkLoadCache cache(db);
    QStringList indexes;
    // Dropped only after the staff rows, so the staff tables keep their indexes throughout.
    if (!dropIndexes(db, &indexes, error)) return false;

    BulkInsert trainee(db,
        "insert into T_employee (F_mainID, F_code, F_name, F_SFZcode, F_BMdate, F_JTaddress, F_BKcarType, F_Sex, "
        "F_ZKZdate, F_LXphone, F_JLemp, F_CPcode, F_SKdate, F_SKprice, F_TKdate, F_TKprice, F_memo1, F_useFlag, "
        "F_kemu1, F_kemu1CJ, F_km1date, F_kemu2, F_zk1, F_zkdate, F_7x3, F_7x3date, F_kemu3, F_km3date, "
        "F_ZF1, F_ZF2, F_ZF3, F_ZF4, F_ZF5, F_SZ1, F_SZ2, F_SZ3, F_RQ1, F_RQ2, F_RQ3, F_empName, F_empImage, "
        "F_ImagePath, F_SKflag) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
        "?,?,?,?,?,?)");
    BulkInsert bk(db,
              "insert into t_BKrec (F_mainID, F_ItemName, F_BKdate, F_IFtg, F_FZemp, F_memo1, F_editDate, F_opername) "
              "values (?,?,?,?,?,?,?,?)");
    BulkInsert sk(db,
              "insert into t_SKrec (F_mainID, F_SKprice, F_SKemp, F_SKdate, F_SHemp, F_SHdate, F_memo1, F_editDate, "
              "F_operName) values (?,?,?,?,?,?,?,?,?)");
    BulkInsert tx2(db,
               "insert into t_TXrec (F_mainID, F_awokeDate, F_awokeTime, F_caption, F_memo1, F_editDate, F_operName) "
               "values (?,?,?,?,?,?,?)");
    // All four statements must prepare before the first trainee is written.
    if (!trainee.prepared(error) || !bk.prepared(error) || !sk.prepared(error) || !tx2.prepared(error)) return false;

    // The records draw from their own sequence, so their number leaves the trainees as they are.
    Random records(20121202);
    QString month;
    int sequence = 0;
    const QString admin = QStringLiteral("admin");
    for (int i = 0; i < trainees; ++i) {
        // Trainee i enrols i/trainees of the way through the span: with 1000 trainees and a span
        // of 2191 days, trainee 500 enrols 1095 days after first, the fraction truncated. max(1,
        // trainees) avoids a division by zero.
        const QDate enrolled = first.addDays(qint64(double(i) / std::max(1, trainees) * double(span)));
        const QString m = dateText(enrolled, false).left(6);
        // The sequence restarts at 1 in each calendar month, so file numbers are "Y", yyyyMM and
        // three digits, rising with enrolment order.
        if (m != month) {
            month = m;
            sequence = 0;
        }
        ++sequence;
        const qint64 age = enrolled.daysTo(today);
        const QDate birth = enrolled.addYears(-(18 + r.below(30))).addDays(-r.below(365));
        const bool male = r.chance(60);
        const int coach = r.below(int(staff.coaches.size()));
        const double fee = 3000 + 100 * r.below(40);
        // Trainees of past years have mostly finished; this year's are spread over the subjects.
        const int pass = age > 365 ? 98 : 85;
        // Each later subject needs the earlier one and an older file, so passes nest: a trainee
        // enrolled 120 days ago can hold km1, zk and x73, but never km3, which needs more than 150
        // days.
        const bool km1 = age > 40 && r.chance(pass);
        const bool zk = km1 && age > 90 && r.chance(pass);
        const bool x73 = zk && age > 100 && r.chance(pass);
        const bool km3 = x73 && age > 150 && r.chance(pass);
        const bool photo = r.chance(5);
        const QString d = isoDate(enrolled);
        const auto dateOr = [&](bool set, int days) { return set ? isoDate(enrolled.addDays(days)) : noDate(); };
        const int mainId = i + 1;
        // The 43 values must follow the column order of the insert, because they are bound by
        // position. A braced list is evaluated left to right, so the draws from r also happen in
        // this order, which keeps the generated rows the same from run to run.
        const QVariantList values = {
            mainId,
            // Every hundredth file number is typed by hand, as offices do for transferred trainees.
            i % 100 == 99 ? QStringLiteral("ZR") + QString::number(mainId) : u'Y' + m + digits(sequence, 3),
            personName(r),
            idCard(r, birth),
            d,
            str(r.pick(kDistricts)) + str(r.pick(kStreets)) + QString::number(1 + r.below(500)) + str("号"),
            str(r.pick(kClasses)),
            male ? str("男") : str("女"),
            dateOr(age > 20, 20),
            phone(r),
            staff.coaches[coach],
            staff.plates[coach],
            d,
            fee,
            r.chance(3) ? isoDate(enrolled.addDays(30)) : noDate(),
            r.chance(3) ? 500.0 : 0.0,
            r.chance(10) ? str("周末班") : QString(),
            km3 && r.chance(95) ? 1 : 0,
            km1 ? 1 : 0,
            km1 ? 80 + r.below(21) : 0,
            dateOr(km1, 40),
            0,
            zk ? 1 : 0,
            dateOr(zk, 90),
            x73 ? 1 : 0,
            dateOr(x73, 100),
            km3 ? 1 : 0,
            dateOr(km3, 150),
            r.chance(30) ? str("学生") : QString(), QString(), QString(), QString(), QString(),
            r.chance(20) ? QVariant(double(r.below(100))) : QVariant(), QVariant(), QVariant(),
            r.chance(20) ? QVariant(isoDate(enrolled.addDays(r.below(60)))) : QVariant(noDate()), noDate(), noDate(),
            r.pick(staff.salesmen),
            photo ? QVariant(photos[i % 2]) : QVariant(QMetaType(QMetaType::QByteArray)),
            photo ? QStringLiteral("photo") + QString::number(mainId) + QStringLiteral(".jpg") : QString(),
            r.chance(70) ? 1 : r.chance(80) ? 0 : 2,
        };
        // Binds by index into the one prepared trainee statement, then runs it, as for the other
        // three statements.
        for (int v = 0; v < values.size(); ++v) trainee.bind(v, values[v]);
        if (!trainee.run(error)) return false;

        // Make-up exams: a school's history holds one or two per trainee.
        for (int n = 1 + records.below(2); n > 0; --n) {
            const QDate when = enrolled.addDays(30 + records.below(200));
            bk.bind(0, mainId);
            bk.bind(1, str(records.pick(kSubjects)));
            bk.bind(2, isoDate(when));
            bk.bind(3, records.chance(70) ? 1 : 0);
            bk.bind(4, staff.coaches[coach]);
            bk.bind(5, QString());
            bk.bind(6, isoDate(when) + QStringLiteral(" 10:00:00"));
            bk.bind(7, admin);
            if (!bk.run(error)) return false;
        }
        // Payments: the fee in two to four instalments, three on average; most older ones audited.
        const int instalments = 2 + records.below(3);
        for (int n = 0; n < instalments; ++n) {
            const QDate when = enrolled.addDays(n * 30);
            const bool audited = age > 60 && records.chance(80);
            sk.bind(0, mainId);
            sk.bind(1, fee / instalments);
            sk.bind(2, records.pick(staff.salesmen));
            sk.bind(3, isoDate(when));
            sk.bind(4, audited ? admin : QString());
            sk.bind(5, audited ? isoDate(when.addDays(3)) : noDate());
            sk.bind(6, QString());
            sk.bind(7, isoDate(when) + QStringLiteral(" 09:30:00"));
            sk.bind(8, admin);
            if (!sk.run(error)) return false;
        }
        // Reminders, mostly for trainees still in training.
        if (records.chance(age < 200 ? 60 : 10)) {
            const QDate when = age < 200 ? today.addDays(records.below(30) - 5) : enrolled.addDays(60);
            tx2.bind(0, mainId);
            tx2.bind(1, isoDate(when));
            tx2.bind(2, str(records.pick(kAwokeTimes)));
            tx2.bind(3, str(records.pick(kCaptions)));
            tx2.bind(4, QString());
            tx2.bind(5, isoDate(enrolled));
            tx2.bind(6, admin);
            if (!tx2.run(error)) return false;
        }
    }
    // Indexes are created again inside the transaction, after all rows are in, so each one is
    // built in a single pass.
    QSqlQuery create(db);
    for (const QString& sql : indexes)
        if (!create.exec(sql)) {
            if (error) *error = create.lastError().text();
            return false;
        }
    // Until this commit nothing is written, so an early return above leaves no rows behind.
    if (!tx.commit()) {
        if (error) *error = db.lastError().text();
        return false;
    }
    // Statistics let the planner pick the selective index for each filter of the lists.
    QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
    return true;
}

}  // namespace DemoData
