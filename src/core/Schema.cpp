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
// raises currentVersion and adds its step here.
constexpr std::array<const char*, Schema::currentVersion - 1> kUpgradeSteps = {
    // 2: saving a trainee looks for the identity number among all trainees.
    "CREATE INDEX IF NOT EXISTS ix_T_employee_SFZcode ON T_employee (F_SFZcode);",
};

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
    for (int v = std::max(version, 1); v < target; ++v) {
        if (!execScript(db, steps[v - 1], error)) return false;
    }
    return execScript(db, QStringLiteral("PRAGMA user_version = %1").arg(target), error) && tx.commit();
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
