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
// raises currentVersion and adds its step here.
constexpr std::array<const char*, Schema::currentVersion - 1> kUpgradeSteps = {
    // 2: saving a trainee looks for the identity number among all trainees.
    "CREATE INDEX IF NOT EXISTS ix_T_employee_SFZcode ON T_employee (F_SFZcode);",
};

// The database's version, or -1 (with the reason) when it is unreadable or newer than newest.
int readableVersion(QSqlDatabase& db, int newest, QString* error) {
    const int version = SqlDialect::schemaVersion(db);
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

bool execScript(QSqlDatabase& db, const QString& sql, QString* error) { return SqlDialect::execScript(db, sql, error); }

namespace {

bool readDelivered(QString* schema, QString* seed, QString* error) {
    *schema = QString::fromUtf8(DeliveredFiles::read(QStringLiteral("schema.sql")));
    *seed = QString::fromUtf8(DeliveredFiles::read(QStringLiteral("seed.sql")));
    if (!schema->isEmpty() && !seed->isEmpty()) return true;
    if (error) *error = QStringLiteral("程序缺少数据库结构文件：%1").arg(DeliveredFiles::dir());
    return false;
}

}  // namespace

bool createDatabase(const QString& path, QString* error) {
    if (QFileInfo::exists(path)) {
        if (error) *error = QStringLiteral("数据库文件已存在，不能覆盖：%1").arg(path);
        return false;
    }
    QString schema, seed;
    if (!readDelivered(&schema, &seed, error)) return false;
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
                 SqlDialect::setSchemaVersion(db, currentVersion, error) && tx.commit();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!ok) QFile::remove(path);
    return ok;
}

bool createOnServer(QSqlDatabase& db, bool withSeedRows, QString* error) {
    if (!isServer(db) || !db.isOpen()) {
        if (error) *error = QStringLiteral("没有连接到数据库服务器");
        return false;
    }
    if (!SqlDialect::tableNames(db).isEmpty()) {
        if (error) *error = QStringLiteral("服务器上的数据库不是空的，不能在其中创建数据表");
        return false;
    }
    QString schema, seed;
    if (!readDelivered(&schema, &seed, error)) return false;
    Transaction tx(db);
    // citext compares and matches LIKE without regard to case, as the school's data expects.
    return tx.active() && execScript(db, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"), error) &&
           execScript(db, SqlDialect::serverDefinition(schema), error) &&
           execScript(db, SqlDialect::serverBookkeeping(), error) && (!withSeedRows || execScript(db, seed, error)) &&
           SqlDialect::continueKeys(db, error) &&
           SqlDialect::setSchemaVersion(db, currentVersion, error) && SqlDialect::trackChanges(db, error) &&
           tx.commit();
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
        if (!execScript(db, SqlDialect::definitionFor(db, steps[v - 1]), error)) return false;
    }
    return SqlDialect::setSchemaVersion(db, target, error) && SqlDialect::trackChanges(db, error) && tx.commit();
}

bool looksLikeVelmorDatabase(QSqlDatabase& db) {
    const QStringList tables = SqlDialect::tableNames(db);
    for (const char* wanted : {"t_employee", "operlist", "limits", "operlimit", "keyvalue", "sysinfo", "cfg_grid"})
        if (!tables.contains(QLatin1String(wanted))) return false;
    return true;
}

}  // namespace Schema
