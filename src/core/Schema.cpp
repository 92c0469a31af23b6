#include "Schema.h"

#include <sqlite3.h>

#include <array>

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "DeliveredFiles.h"
#include "SqliteHandle.h"
#include "Transaction.h"

namespace {

int userVersion(QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) return -1;
    return q.value(0).toInt();
}

// Ordered upgrade steps: step i takes a database from version i + 1 to i + 2.
// Version 1 is the first delivered schema; a release that changes the schema
// raises currentVersion and adds its step here. A new database runs the steps
// after the version schema.sql and seed.sql describe, so what a step adds is
// written once.
constexpr std::array<const char*, Schema::currentVersion - 1> kUpgradeSteps = {
    // 2: saving a trainee looks for the identity number among all trainees.
    "CREATE INDEX IF NOT EXISTS ix_T_employee_SFZcode ON T_employee (F_SFZcode);",
    // 3: exam deadlines - the rules table with the regulations' values, the
    // permissions of the rules editor and of the warnings list, and the list's layout.
    R"sql(
CREATE TABLE t_ExamRule (
    F_ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    F_kind        TEXT COLLATE NOCASE,
    F_name        TEXT COLLATE NOCASE DEFAULT '',
    F_value       INTEGER
);
INSERT INTO t_ExamRule (F_kind, F_name, F_value) VALUES
    ('permit', '', 3),
    ('warn', '', 6),
    ('attempts', '科目二', 5),
    ('attempts', '科目三', 5),
    ('wait', 'C2', 20),
    ('wait', 'C1', 30),
    ('wait', 'A1', 40),
    ('wait', 'A2', 40),
    ('wait', 'A3', 40),
    ('wait', 'B1', 40),
    ('wait', 'B2', 40);
INSERT INTO Limits (F_code, F_name, F_flag) VALUES
    ('106', '考试期限规则', 1),
    ('408', '学员考试期限提醒', 1);
INSERT INTO cfg_Grid (F_name, F_FieldName, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order, F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('deadlinegl', 'F_code', '档案编号', 90, 1, 1, 0, 0, '', '', 0),
    ('deadlinegl', 'F_name', '姓名', 70, 1, 1, 1, 0, '', '', 0),
    ('deadlinegl', 'F_BKcarType', '报考车型', 60, 1, 1, 2, 1, '', '', 0),
    ('deadlinegl', 'F_ZKZdate', '准考证时间', 85, 1, 1, 3, 1, '', '', 0),
    ('deadlinegl', 'F_reason', '提醒原因', 90, 1, 1, 4, 0, '', '', 0),
    ('deadlinegl', 'F_detail', '提醒内容', 320, 1, 1, 5, 0, '', '', 0),
    ('deadlinegl', 'F_dueDate', '期限日期', 85, 1, 1, 6, 1, '', '', 0),
    ('deadlinegl', 'F_days', '剩余天数', 70, 1, 1, 7, 2, '', '', 0),
    ('deadlinegl', 'F_LXphone', '联系方式', 100, 1, 1, 8, 0, '', '', 0),
    ('deadlinegl', 'F_JLemp', '教练员', 70, 1, 1, 9, 0, '', '', 0),
    ('deadlinegl', 'F_empName', '业务员', 70, 1, 1, 10, 0, '', '', 0),
    ('deadlinegl', 'F_zk1', '桩考', 50, 1, 1, 11, 1, '', '', 0),
    ('deadlinegl', 'F_kemu3', '科目三', 50, 1, 1, 12, 1, '', '', 0),
    ('deadlinegl', 'F_km3date', '科目三日期', 85, 1, 1, 13, 1, '', '', 0),
    ('deadlinegl', 'F_SKprice', '收款金额', 80, 1, 1, 14, 2, '0.00', '', 0),
    ('deadlinegl', 'F_auditedPaid', '已审核收款', 80, 1, 1, 15, 2, '0.00', '', 0),
    ('deadlinegl', 'F_SFZcode', '身份证号', 150, 1, 1, 16, 0, '', '', 0),
    ('deadlinegl', 'F_CPcode', '车牌号码', 90, 1, 1, 17, 0, '', '', 0);
)sql",
};

// The version the delivered schema.sql and seed.sql make.
constexpr int kDeliveredFilesVersion = 2;

// The steps after fromVersion, in order, inside the caller's transaction.
bool runSteps(QSqlDatabase& db, const QStringList& steps, int fromVersion, QString* error) {
    for (int v = std::max(fromVersion, 1); v <= int(steps.size()); ++v)
        if (!Schema::execScript(db, steps[v - 1], error)) return false;
    return true;
}

// The database's version, or -1 (with the reason) when it is unreadable or newer than newest.
int readableVersion(QSqlDatabase& db, int newest, QString* error) {
    const int version = userVersion(db);
    if (version < 0) {
        if (error) *error = db.lastError().text();
    } else if (version > newest) {
        if (error) *error = QStringLiteral("数据库来自更新版本的程序（版本 %1），请升级本程序").arg(version);
        return -1;
    }
    return version;
}

}  // namespace

namespace Schema {

bool execScript(QSqlDatabase& db, const QString& sql, QString* error) {
    sqlite3* handle = sqliteHandle(db);
    if (!handle) {
        if (error) *error = QStringLiteral("数据库连接不可用");
        return false;
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        if (error) *error = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool createDatabase(const QString& path, QString* error) {
    if (QFileInfo::exists(path)) {
        if (error) *error = QStringLiteral("数据库文件已存在，不能覆盖：%1").arg(path);
        return false;
    }
    const QString schema = QString::fromUtf8(DeliveredFiles::read(QStringLiteral("schema.sql")));
    const QString seed = QString::fromUtf8(DeliveredFiles::read(QStringLiteral("seed.sql")));
    if (schema.isEmpty() || seed.isEmpty()) {
        if (error) *error = QStringLiteral("程序缺少数据库结构文件：%1").arg(DeliveredFiles::dir());
        return false;
    }
    const QString connection = QStringLiteral("velmor-create-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            if (error) *error = db.lastError().text();
        } else {
            Transaction tx(db);
            ok = tx.active() && execScript(db, schema, error) && execScript(db, seed, error) &&
                 runSteps(db, QStringList(kUpgradeSteps.begin(), kUpgradeSteps.end()), kDeliveredFilesVersion, error) &&
                 execScript(db, QStringLiteral("PRAGMA user_version = %1").arg(currentVersion), error) &&
                 tx.commit();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!ok) QFile::remove(path);
    return ok;
}

bool isReadableVersion(QSqlDatabase& db, QString* error) { return readableVersion(db, currentVersion, error) >= 0; }

bool upgrade(QSqlDatabase& db, QString* error) {
    return upgradeThrough(db, QStringList(kUpgradeSteps.begin(), kUpgradeSteps.end()), error);
}

bool upgradeThrough(QSqlDatabase& db, const QStringList& steps, QString* error) {
    const int target = int(steps.size()) + 1;
    const int version = readableVersion(db, target, error);
    if (version < 0) return false;
    if (version == target) return true;
    Transaction tx(db);
    return runSteps(db, steps, version, error) &&
           execScript(db, QStringLiteral("PRAGMA user_version = %1").arg(target), error) && tx.commit();
}

bool looksLikeVelmorDatabase(QSqlDatabase& db) {
    QSqlQuery q(db);
    const bool ok = q.exec(QStringLiteral(
                        "select count(*) from sqlite_master where type = 'table' and lower(name) in "
                        "('t_employee', 'operlist', 'limits', 'operlimit', 'keyvalue', 'sysinfo', 'cfg_grid')")) &&
                    q.next() && q.value(0).toInt() == 7;
    return ok;
}

}  // namespace Schema
