/*
 * Keeps one named Qt SQL connection for the program and runs every query the windows need on it,
 * choosing a PostgreSQL server or a SQLite file from config.ini. open() gets a connection of the
 * right driver through connection(), opens the server or the file, refuses a database without the
 * expected tables, upgrades the schema, and only then sets ready_ and counts the open in opened_.
 * database() hands out that connection or reopens it, and prepareAndExec() runs every statement on
 * it as forward-only with bound parameters, so each public helper only chooses its neutral result
 * and shows one message on failure. The numbering helpers throw NumberingError instead and share
 * continueCode for the increment.
 */
#include "DataDm.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QTime>
#include <QUrl>
#include <QUuid>

#include "CurrentOperator.h"
#include "MessageService.h"
#include "Schema.h"
#include "ServerDatabase.h"
#include "SqlDialect.h"
#include "SqlStatement.h"

namespace {

// Shown through ShowMess by the helpers below; kOpenFailed is also handed out through
// openFailedText so callers can show the same wording.
const QString kOperationFailed = QStringLiteral("操作失败，请检查数据连接... ");
const QString kDeleteFailed = QStringLiteral("删除操作失败，请检查数据连接... ");
const QString kOpenFailed = QStringLiteral("打开操作失败，请检查数据连接... ");

}  // namespace

QString TdmData::openFailedText() {
    return kOpenFailed;
}

// Members start in declaration order, so home_ is already moved in when config_ reads
// home_.configPath(). A fresh UUID in the name keeps each instance's QSqlDatabase registration
// apart from any other.
TdmData::TdmData(AppHome home, QObject* parent)
    : QObject(parent),
      home_(std::move(home)),
      config_(home_.configPath()),
      connectionName_(QStringLiteral("velmor-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

// close() runs first so the shared lock is released and its local handle is out of scope before
// removeDatabase drops the registered name.
TdmData::~TdmData() {
    close();
    QSqlDatabase::removeDatabase(connectionName_);
}

// A blank ds falls back to home_.defaultDataDir(); a relative ds is resolved against home_.dir()
// and an absolute one is kept as it is. Example: ds "../shared" under home /opt/h gives
// /opt/shared once cleanPath folds the "..".
QString TdmData::databaseDir() const {
    const QString ds = config_.readString(QStringLiteral("config"), QStringLiteral("ds")).trimmed();
    return QDir::cleanPath(ds.isEmpty() ? home_.defaultDataDir() : QDir(home_.dir()).absoluteFilePath(ds));
}

QString TdmData::databasePath() const {
    return databaseDir() + u'/' + AppHome::databaseFileName();
}

// Trimmed, so a value of only spaces counts as blank and usesServer() is false.
QString TdmData::serverUri() const {
    return config_.readString(QStringLiteral("config"), QStringLiteral("server")).trimmed();
}

// database(name, false) fetches the registration without opening it; it is reused only when its
// driver matches the one the configuration now asks for.
QSqlDatabase TdmData::connection(bool server) {
    const QString driver = server ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.driverName() == driver) return db;
    }
    // The configuration moved between a file and a server.
    QSqlDatabase::removeDatabase(connectionName_);
    // The old registration is dropped before the new one is added under the same name, since
    // addDatabase takes the name of an existing registration.
    return QSqlDatabase::addDatabase(driver, connectionName_);
}

// ready_ is cleared before anything is tried, so a failed reopen never leaves isReady() true. The
// table check comes before the upgrade so a foreign database is refused rather than altered, and
// tuneConnection only touches a database that passed both. opened_ feeds the change stamps, so
// every successful reopen changes them.
bool TdmData::open(QString* error) {
    close();
    ready_ = false;
    const bool server = usesServer();
    QSqlDatabase db = connection(server);
    QString reason;
    if (server ? openServer(db, &reason) : openFile(db, &reason)) {
        if (!Schema::looksLikeVelmorDatabase(db)) {
            reason =
                server
                    ? QStringLiteral(
                          "服务器上的数据库中没有本软件的数据表（请先用 velmor-tool init --server 创建）：%1")
                          .arg(ServerUri::describe(serverUri()))
                    : QStringLiteral("不是本软件的数据库文件：%1").arg(databasePath());
        } else if (Schema::upgrade(db, &reason)) {
            SqlDialect::tuneConnection(db);
            ready_ = true;
            ++opened_;
            return true;
        }
    }
    // Any failure closes the connection and drops the shared lock openFile may have taken, so a
    // failed open never keeps the file marked as in use.
    db.close();
    inUse_.release();
    if (error) *error = reason;
    return false;
}

// An address with a password is refused before any connection is tried; otherwise
// openServerDatabase connects under this module's connection name.
bool TdmData::openServer(QSqlDatabase& db, QString* reason) {
    const QString uri = serverUri();
    if (ServerUri::hasPassword(uri)) {
        *reason = QStringLiteral(
            "配置文件中的数据库服务器地址含有密码。密码不能明文保存：请去掉地址中的密码，"
            "把它保存在 ~/.pgpass 文件中，或在连接时输入。");
        return false;
    }
    return openServerDatabase(uri, db.connectionName(), reason);
}

// Three gates before opening: the path must be an existing regular file, and the shared lock must
// be had within 5000 ms. Only Busy stops the open; Unavailable, for a folder where no lock file
// can be made, lets it go on.
bool TdmData::openFile(QSqlDatabase& db, QString* reason) {
    const QString path = databasePath();
    const QFileInfo info(path);
    if (!info.isFile()) {
        *reason = QStringLiteral("找不到数据库文件：%1").arg(path);
        return false;
    }
    if (inUse_.lockShared(path, 5000) == DatabaseLock::Busy) {
        *reason = QStringLiteral("数据库正在恢复，请稍后再试：%1").arg(path);
        return false;
    }
    // mode=rw: an existing file only, so a wrong folder never leaves a new empty database behind.
    db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                       QStringLiteral("?mode=rw"));
    // QSQLITE_OPEN_URI makes the driver read the file: URL with its query, and FullyEncoded
    // escapes characters such as "?" or spaces in the path so they are not taken as URI syntax.
    // The busy timeout lets a statement wait up to 5 s for another program's lock.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (db.open()) return true;
    *reason = db.lastError().text();
    return false;
}

// The lock is released even when no connection is registered; an open connection gets
// tidyBeforeClose before it closes.
void TdmData::close() {
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen()) SqlDialect::tidyBeforeClose(db);
        db.close();
    }
    inUse_.release();
}

// When a reopen is needed, open()'s error text is dropped; a failed open leaves a closed
// connection registered, which callers detect through isOpen(), as prepareAndExec does.
QSqlDatabase TdmData::database() {
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        // A server connection that was lost is opened afresh for the next operation.
        if (db.isOpen() && !SqlDialect::connectionLost(db)) return db;
    }
    open();
    return QSqlDatabase::contains(connectionName_) ? QSqlDatabase::database(connectionName_, false)
                                                   : QSqlDatabase();
}

// Format opened.outside.own: the third open, with 12 outside commits and 40 own writes, gives
// "3.12.40". Empty when changeCounts yields nothing.
QString TdmData::changeStamp() {
    QSqlDatabase db = database();
    const auto counts = SqlDialect::changeCounts(db);
    if (!counts) return {};
    return QStringLiteral("%1.%2.%3").arg(opened_).arg(counts->outside).arg(counts->own);
}

// Same first two parts as changeStamp, so "3.12" begins "3.12.40" and stays while only own writes
// move the last part.
QString TdmData::outsideChangeStamp() {
    QSqlDatabase db = database();
    const auto counts = SqlDialect::changeCounts(db);
    if (!counts) return {};
    return QStringLiteral("%1.%2").arg(opened_).arg(counts->outside);
}

// Every helper goes through here. database() may reopen, a closed connection fails without running
// anything, and the query is replaced on the caller's object, so OpenSQL's caller reads the result
// set from it.
bool TdmData::prepareAndExec(QSqlQuery& query, const QString& sql, const QVariantList& params) {
    QSqlDatabase db = database();
    if (!db.isOpen()) return false;
    query = QSqlQuery(db);
    SqlDialect::setForwardOnly(query);
    return execQuiet(query, {sql, params});
}

bool TdmData::DeleteRecord(const QString& table, qint64 key) {
    // A table name cannot be bound; only plain identifiers are accepted.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QSqlQuery q;
    // The pattern admits only ASCII letters, digits and underscores, not starting with a digit:
    // "CarList" passes, while "Car List" fails before any SQL runs, with the same message as a
    // failed delete.
    if (!identifier.match(table).hasMatch() ||
        !prepareAndExec(q, QStringLiteral("delete from %1 where F_ID = ?").arg(table), {key})) {
        ShowMess(kDeleteFailed, 3);
        return false;
    }
    return true;
}

bool TdmData::RunSQL(const QString& sql, const QVariantList& params) {
    QSqlQuery q;
    if (!prepareAndExec(q, sql, params)) {
        ShowMess(kOperationFailed, 3);
        return false;
    }
    return true;
}

// First column of the first row. No row gives an empty text, the same value a failure returns;
// only the message tells the two apart.
QString TdmData::QueryText(const QString& sql, const QVariantList& params) {
    QSqlQuery q;
    if (!prepareAndExec(q, sql, params)) {
        ShowMess(kOperationFailed, 3);
        return {};
    }
    return q.next() ? q.value(0).toString() : QString();
}

qint64 TdmData::QueryInt(const QString& sql, const QVariantList& params) {
    QSqlQuery q;
    if (!prepareAndExec(q, sql, params)) {
        ShowMess(kOperationFailed, 3);
        return 0;
    }
    // No row gives 0, the same value a failure returns.
    return q.next() ? q.value(0).toLongLong() : 0;
}

// On success the query is left executed and forward-only, before its first row, for the caller to
// step through.
bool TdmData::OpenSQL(QSqlQuery& query, const QString& sql, const QVariantList& params) {
    const bool ok = prepareAndExec(query, sql, params);
    if (!ok) ShowMess(kOpenFailed, 3);
    return ok;
}

// The list starts with one empty entry, also on failure. Values that are blank after trimming are
// skipped, while others keep their spaces: rows "A", "  ", "B " give ["", "A", "B "].
QStringList TdmData::FillItems(const QString& sql, const QVariantList& params) {
    QStringList entries{QString()};
    QSqlQuery q;
    if (!prepareAndExec(q, sql, params)) {
        ShowMess(kOperationFailed, 3);
        return entries;
    }
    while (q.next()) {
        const QString text = q.value(0).toString();
        if (!text.trimmed().isEmpty()) entries.append(text);
    }
    // A read that broke off is not a shorter list.
    if (q.lastError().isValid()) {
        // The rows read before the break are dropped, and the message is the same as for a failed
        // statement.
        ShowMess(kOperationFailed, 3);
        return {QString()};
    }
    return entries;
}

// Failures are neither shown nor returned. Date and time go into separate text columns as
// yyyy-MM-dd and 24-hour hh:mm:ss.
void TdmData::WriteLog(const QString& event) {
    QSqlQuery q;
    const QDateTime now = QDateTime::currentDateTime();
    prepareAndExec(q,
                   QStringLiteral("insert into LogRec(F_EmpName,F_OperType,F_OperDate,F_OperTime) "
                                  "values(?,?,?,?)"),
                   {currentOperator().name, event, now.toString(QStringLiteral("yyyy-MM-dd")),
                    now.toString(QStringLiteral("hh:mm:ss"))});
}

// With no greatest code the head is emptyHead and the tail all zeros, so the first code ends in 1:
// emptyHead "K", width 3 gives "K001". Otherwise the last `width` characters must all be digits:
// "AB007" with width 3 gives head "AB", tail "007" and result "AB008".
QString TdmData::continueCode(const QString& greatest, const QString& emptyHead, int width) {
    QString head = emptyHead;
    QString tail(width, u'0');
    if (!greatest.isEmpty()) {
        // max() keeps the length from going negative when greatest is shorter than width; the head
        // is then empty, and the short tail fails the size check and throws.
        head = greatest.left(std::max<qsizetype>(0, greatest.size() - width));
        tail = greatest.right(width);
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        if (tail.size() != width || !digits.match(tail).hasMatch())
            throw NumberingError(QStringLiteral("“%1”不是有效的编号").arg(greatest).toStdString());
    }
    // "1" + tail, plus one, then all but the leading digit: 007 gives 008, 999 wraps to 000.
    const QString bumped = QString::number(QString(u'1' + tail).toULongLong() + 1);
    return head + bumped.mid(1, width);
}

// Only the first column of the first row is read, as the greatest existing code. Prefix plus
// today's yyyyMM is used only when the query returns no row; when a row comes back, its own head
// is kept whatever month it names.
QString TdmData::NextMonthCode(const QString& sql, const QVariantList& params, const QString& prefix,
                               int width, const QDate& today) {
    QSqlQuery q;
    // A closed connection fails before anything runs, so the error text carried by the exception
    // is then empty.
    if (!prepareAndExec(q, sql, params)) throw NumberingError(q.lastError().text().toStdString());
    const QString greatest = q.next() ? q.value(0).toString() : QString();
    return continueCode(greatest, prefix + today.toString(QStringLiteral("yyyyMM")), width);
}

// Without a row the code is digits only: width 4 gives "0001".
QString TdmData::NextCode(const QString& sql, const QVariantList& params, int width) {
    QSqlQuery q;
    if (!prepareAndExec(q, sql, params)) throw NumberingError(q.lastError().text().toStdString());
    const QString greatest = q.next() ? q.value(0).toString() : QString();
    return continueCode(greatest, QString(), width);
}

// The admin passes without a query. Anyone else passes only when the join of OperLimit to Limits
// yields a first row with F_ID above 0 for the operator's name and code. A failed query counts as
// no permission and also shows the failure message.
bool TdmData::HasLimit(const QString& code) {
    if (currentOperator().isAdmin()) return true;
    return QueryInt(QStringLiteral(
                        "select o.F_ID from OperLimit as o left join Limits as l on o.F_lmtName = l.F_name "
                        "where (o.F_OperName = ?) and (l.F_code = ?)"),
                    {currentOperator().name, code}) > 0;
}

// The loop does not stop at a match, so among duplicates the last one wins: "b" in ["", "B", " b
// "] gives 2.
int TdmData::SelectItemByText(const QString& text, const QStringList& entries, int current) {
    const QString wanted = text.trimmed().toLower();
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].trimmed().toLower() == wanted) current = i;
    return current;
}

// Negative places count as 0. Kind 1 makes every decimal optional: 3 places give "0.###". Kinds 2
// and 3 add the currency sign and grouping, with the first two decimals fixed: 4 places give
// "￥,0.00##", and 1 place gives "￥,0.0". Any other kind gives an empty format.
QString TdmData::NumberFormat(int places, int kind) {
    places = std::max(0, places);
    if (kind == 1) return QStringLiteral("0.") + QString(places, u'#');
    if (kind == 2 || kind == 3) {
        QString decimals;
        for (int i = 0; i < places; ++i) decimals += i < 2 ? u'0' : u'#';
        return QStringLiteral("￥,0.") + decimals;
    }
    return {};
}

// A missing bound is replaced by fixed wording for the system's start or the last day of the
// books; given dates are written with the Chinese year, month and day units.
QString TdmData::DateRangeText(const std::optional<QDate>& from, const std::optional<QDate>& to) {
    const QString format = QStringLiteral("yyyy年MM月dd日");
    return QStringLiteral("统计日期：自 ") + (from ? from->toString(format) : QStringLiteral("启用系统")) +
           QStringLiteral(" 至 ") + (to ? to->toString(format) : QStringLiteral("记帐最后一天"));
}
