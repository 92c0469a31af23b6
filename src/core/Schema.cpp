/*
 * Creates, upgrades and checks the program's database, both in SQLite files and on a PostgreSQL
 * server. Creation reads the delivered schema.sql and seed.sql, runs them, then runs the upgrade
 * steps after the version those files make, and records currentVersion, all in one transaction.
 * Upgrading reads the stored version, refuses one newer than the steps reach, and runs only the
 * steps after it. Each step passes through SqlDialect::definitionFor for the connection's engine
 * and guards its changes with IF NOT EXISTS or NOT EXISTS.
 */
#include "Schema.h"

#include <array>

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "DeliveredFiles.h"
#include "ServerDatabase.h"
#include "SqlDialect.h"
#include "Transaction.h"

namespace {

// Ordered upgrade steps: step i takes a database from version i + 1 to i + 2.
// Version 1 is the first delivered schema; a release that changes the schema
// raises currentVersion and adds its step here. A new database runs the steps
// after the version schema.sql and seed.sql describe, so what a step adds is
// written once.
constexpr std::array<const char*, Schema::currentVersion - 1> kUpgradeSteps = {
    // 2: saving a trainee looks for the identity number among all trainees.
    "CREATE INDEX IF NOT EXISTS ix_T_employee_SFZcode ON T_employee (F_SFZcode);",
    // 3: exam deadlines - the rules table with the regulations' values, the
    // permissions of the rules editor and of the warnings list, and the list's
    // layout. Like every step it changes nothing a file already has.
    R"sql(
CREATE TABLE IF NOT EXISTS t_ExamRule (
    F_ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    F_kind        TEXT COLLATE NOCASE,
    F_name        TEXT COLLATE NOCASE DEFAULT '',
    F_value       INTEGER
);
INSERT INTO t_ExamRule (F_kind, F_name, F_value)
SELECT F_kind, F_name, F_value FROM (
              SELECT 'permit' AS F_kind, '' AS F_name, 3 AS F_value
    UNION ALL SELECT 'warn', '', 6
    UNION ALL SELECT 'attempts', '科目二', 5
    UNION ALL SELECT 'attempts', '科目三', 5
    UNION ALL SELECT 'wait', 'C2', 20
    UNION ALL SELECT 'wait', 'C1', 30
    UNION ALL SELECT 'wait', 'A1', 40
    UNION ALL SELECT 'wait', 'A2', 40
    UNION ALL SELECT 'wait', 'A3', 40
    UNION ALL SELECT 'wait', 'B1', 40
    UNION ALL SELECT 'wait', 'B2', 40
) AS delivered WHERE NOT EXISTS (SELECT 1 FROM t_ExamRule);
INSERT INTO Limits (F_code, F_name, F_flag)
SELECT F_code, F_name, 1 FROM (
              SELECT '106' AS F_code, '考试期限规则' AS F_name
    UNION ALL SELECT '408', '学员考试期限提醒'
) AS delivered WHERE NOT EXISTS (SELECT 1 FROM Limits AS l WHERE l.F_code = delivered.F_code);
INSERT INTO cfg_Grid (F_name, F_FieldName, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order, F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType)
SELECT 'deadlinegl', F_FieldName, F_Caption, F_Width, 1, 1, F_Order, F_Alignment, F_DisplayFormat, '', 0 FROM (
              SELECT 'F_code' AS F_FieldName, '档案编号' AS F_Caption, 90 AS F_Width, 0 AS F_Order, 0 AS F_Alignment, '' AS F_DisplayFormat
    UNION ALL SELECT 'F_name', '姓名', 70, 1, 0, ''
    UNION ALL SELECT 'F_BKcarType', '报考车型', 60, 2, 1, ''
    UNION ALL SELECT 'F_ZKZdate', '准考证时间', 85, 3, 1, ''
    UNION ALL SELECT 'F_reason', '提醒原因', 90, 4, 0, ''
    UNION ALL SELECT 'F_detail', '提醒内容', 320, 5, 0, ''
    UNION ALL SELECT 'F_dueDate', '期限日期', 85, 6, 1, ''
    UNION ALL SELECT 'F_days', '剩余天数', 70, 7, 2, ''
    UNION ALL SELECT 'F_LXphone', '联系方式', 100, 8, 0, ''
    UNION ALL SELECT 'F_JLemp', '教练员', 70, 9, 0, ''
    UNION ALL SELECT 'F_empName', '业务员', 70, 10, 0, ''
    UNION ALL SELECT 'F_zk1', '桩考', 50, 11, 1, ''
    UNION ALL SELECT 'F_kemu3', '科目三', 50, 12, 1, ''
    UNION ALL SELECT 'F_km3date', '科目三日期', 85, 13, 1, ''
    UNION ALL SELECT 'F_SKprice', '收款金额', 80, 14, 2, '0.00'
    UNION ALL SELECT 'F_auditedPaid', '已审核收款', 80, 15, 2, '0.00'
    UNION ALL SELECT 'F_SFZcode', '身份证号', 150, 16, 0, ''
    UNION ALL SELECT 'F_CPcode', '车牌号码', 90, 17, 0, ''
) AS delivered WHERE NOT EXISTS (SELECT 1 FROM cfg_Grid WHERE F_name = 'deadlinegl');
)sql",
};

// The version the delivered schema.sql and seed.sql make.
constexpr int kDeliveredFilesVersion = 2;

// The steps after fromVersion, in order, inside the caller's transaction.
bool runSteps(QSqlDatabase& db, const QStringList& steps, int fromVersion, QString* error) {
    // Step v takes version v to v + 1 and sits at steps[v - 1]. With two steps, fromVersion 1 runs
    // both, fromVersion 2 runs only steps[1], and fromVersion 3 runs none. A version of 0 is
    // treated as 1.
    for (int v = std::max(fromVersion, 1); v <= int(steps.size()); ++v)
        if (!Schema::execScript(db, SqlDialect::definitionFor(db, steps[v - 1]), error)) return false;
    return true;
}

// The database's version, or -1 (with the reason) when it is unreadable or newer than newest.
int readableVersion(QSqlDatabase& db, int newest, QString* error) {
    // A negative schemaVersion means the version could not be read. It is returned as it is, with
    // the connection's last error as the reason.
    const int version = SqlDialect::schemaVersion(db);
    if (version < 0) {
        if (error) *error = db.lastError().text();
    } else if (version > newest) {
        // A newer version is refused rather than read with steps that do not know it.
        if (error) *error = QStringLiteral("数据库来自更新版本的程序（版本 %1），请升级本程序").arg(version);
        return -1;
    }
    return version;
}

}  // namespace

namespace Schema {

bool execScript(QSqlDatabase& db, const QString& sql, QString* error) { return SqlDialect::execScript(db, sql, error); }

namespace {

// Either file reading back empty is taken as the delivered files being absent, and the error names
// the folder they are looked for in.
bool readDelivered(QString* schema, QString* seed, QString* error) {
    *schema = QString::fromUtf8(DeliveredFiles::read(QStringLiteral("schema.sql")));
    *seed = QString::fromUtf8(DeliveredFiles::read(QStringLiteral("seed.sql")));
    if (!schema->isEmpty() && !seed->isEmpty()) return true;
    if (error) *error = QStringLiteral("程序缺少数据库结构文件：%1").arg(DeliveredFiles::dir());
    return false;
}

}  // namespace

bool createDatabase(const QString& path, QString* error) {
    // An existing path is never opened: the cleanup below deletes the file on any failure, which
    // would destroy it.
    if (QFileInfo::exists(path)) {
        if (error) *error = QStringLiteral("数据库文件已存在，不能覆盖：%1").arg(path);
        return false;
    }
    QString schema, seed;
    if (!readDelivered(&schema, &seed, error)) return false;
    // A fresh uuid keeps this connection's name apart from every other connection.
    const QString connection = QStringLiteral("velmor-create-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            if (error) *error = db.lastError().text();
        } else {
            Transaction tx(db);
            // The delivered files make version 2, so runSteps starts after it and runs only
            // steps[1], bringing the file to 3. This way what step 3 adds is written once. Every
            // part must succeed before the commit.
            ok = tx.active() && execScript(db, schema, error) && execScript(db, seed, error) &&
                 runSteps(db, QStringList(kUpgradeSteps.begin(), kUpgradeSteps.end()), kDeliveredFilesVersion, error) &&
                 SqlDialect::setSchemaVersion(db, currentVersion, error) && tx.commit();
            // The connection is closed inside the block so the handle is gone before
            // removeDatabase.
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    // Any failure deletes the file that open created, so no half-built database is left at the
    // path.
    if (!ok) QFile::remove(path);
    return ok;
}

bool createOnServer(QSqlDatabase& db, bool withSeedRows, QString* error) {
    Transaction tx(db);
    // This wraps applyServerSchema in its own transaction; callers already in a transaction call
    // applyServerSchema directly.
    return tx.active() && applyServerSchema(db, withSeedRows, error) && tx.commit();
}

bool applyServerSchema(QSqlDatabase& db, bool withSeedRows, QString* error) {
    // isServer is checked first, so a SQLite connection is refused here even when it is open.
    if (!isServer(db) || !db.isOpen()) {
        if (error) *error = QStringLiteral("没有连接到数据库服务器");
        return false;
    }
    // Any existing table makes the server refuse, so the delivered tables are never mixed into
    // another database.
    if (!SqlDialect::tableNames(db).isEmpty()) {
        if (error) *error = QStringLiteral("服务器上的数据库不是空的，不能在其中创建数据表");
        return false;
    }
    QString schema, seed;
    // The order below matters. citext is created first so the definitions can use it. Seed rows,
    // when asked for, and the steps run before continueKeys, so the automatic keys start after ids
    // already inserted. The version and trackChanges come last.
    if (!readDelivered(&schema, &seed, error)) return false;
    // citext compares and matches LIKE without regard to case, as the school's data expects.
    return execScript(db, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"), error) &&
           execScript(db, SqlDialect::serverDefinition(schema), error) &&
           execScript(db, SqlDialect::serverBookkeeping(), error) && (!withSeedRows || execScript(db, seed, error)) &&
           runSteps(db, QStringList(kUpgradeSteps.begin(), kUpgradeSteps.end()), kDeliveredFilesVersion, error) &&
           SqlDialect::continueKeys(db, error) && SqlDialect::setSchemaVersion(db, currentVersion, error) &&
           SqlDialect::trackChanges(db, error);
}

// True for any readable version up to currentVersion, including older ones that upgrade still has
// to bring forward.
bool isReadableVersion(QSqlDatabase& db, QString* error) { return readableVersion(db, currentVersion, error) >= 0; }

bool upgrade(QSqlDatabase& db, QString* error) {
    return upgradeThrough(db, QStringList(kUpgradeSteps.begin(), kUpgradeSteps.end()), error);
}

bool upgradeThrough(QSqlDatabase& db, const QStringList& steps, QString* error) {
    // Given n steps the target is n + 1. A database already there returns at once without a
    // transaction, and one above it fails in readableVersion.
    const int target = int(steps.size()) + 1;
    const int version = readableVersion(db, target, error);
    if (version < 0) return false;
    if (version == target) return true;
    // The steps, the new version number and trackChanges share one transaction, which is committed
    // only after all three succeed.
    Transaction tx(db);
    return runSteps(db, steps, version, error) && SqlDialect::setSchemaVersion(db, target, error) &&
           SqlDialect::trackChanges(db, error) && tx.commit();
}

bool looksLikeVelmorDatabase(QSqlDatabase& db) {
    const QStringList tables = SqlDialect::tableNames(db);
    // All seven tables must be present. Matching is exact against these lower-case names, so
    // tableNames must report them in lower case to match.
    for (const char* wanted : {"t_employee", "operlist", "limits", "operlimit", "keyvalue", "sysinfo", "cfg_grid"})
        if (!tables.contains(QLatin1String(wanted))) return false;
    return true;
}

}  // namespace Schema
