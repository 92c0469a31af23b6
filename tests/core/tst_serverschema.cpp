#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

#include "Schema.h"
#include "ServerDatabase.h"
#include "SqlDialect.h"
#include "TestServer.h"

namespace {

// A connection of the test's own to a database of the throw-away cluster.
class ServerConnection {
public:
    explicit ServerConnection(const QString& uri) : name_(QUuid::createUuid().toString()) {
        QString error;
        ok_ = openServerDatabase(uri, name_, &error);
        if (!ok_) qWarning("%s", qPrintable(error));
    }
    ~ServerConnection() {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    bool ok() const { return ok_; }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    QVariant value(const QString& sql, const QVariantList& params = {}) const {
        QSqlQuery q(db());
        q.prepare(sql);
        for (const QVariant& p : params) q.addBindValue(p);
        if (!q.exec() || !q.next()) return {};
        return q.value(0);
    }

private:
    QString name_;
    bool ok_ = false;
};

// An empty database of the cluster for one test, dropped afterwards.
struct EmptyDatabase {
    EmptyDatabase() { uri = TestServer::createEmptyDatabase(&error); }
    ~EmptyDatabase() { TestServer::dropDatabase(uri); }
    QString uri, error;
};

}  // namespace

class TestServerSchema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        if (!TestServer::enabled()) QSKIP("needs the PostgreSQL cluster of scripts/test (VELMOR_TEST_SERVER)");
    }

    void deliveredTablesAndSeedRowsOnAnEmptyDatabase() {
        EmptyDatabase empty;
        QVERIFY2(!empty.uri.isEmpty(), qPrintable(empty.error));
        ServerConnection c(empty.uri);
        QVERIFY(c.ok());
        QSqlDatabase db = c.db();
        QVERIFY(isServer(db));
        QString error;
        QVERIFY2(Schema::createOnServer(db, true, &error), qPrintable(error));
        QVERIFY(Schema::looksLikeVelmorDatabase(db));
        QCOMPARE(SqlDialect::schemaVersion(db), Schema::currentVersion);
        QCOMPARE(c.value("select count(*) from KeyValue").toInt(), 15);
        QCOMPARE(c.value("select count(*) from Limits where F_flag = 1").toInt(), 36);
        // Login names, grid keys and code types compare without regard to case, LIKE included.
        QCOMPARE(c.value("select F_Mem from OperList where F_Name = ?", {"ADMIN"}).toString(), QString("系统管理员"));
        QVERIFY(c.value("select count(*) from cfg_Grid where F_name like ?", {"dovorermain"}).toInt() > 0);
        QCOMPARE(c.value("select count(*) from t_code where F_type = ?", {"BKCARTYPE"}).toInt(),
                 c.value("select count(*) from t_code where F_type = ?", {"bkcartype"}).toInt());
        // New rows get the next key themselves, as an automatic number does.
        const qint64 first = c.value("insert into LogRec (F_OperType) values ('a') returning F_ID").toLongLong();
        const qint64 second = c.value("insert into LogRec (F_OperType) values ('b') returning F_ID").toLongLong();
        QVERIFY(first > 0);
        QCOMPARE(second, first + 1);

        // A second run finds the tables and leaves them as they are.
        QVERIFY(!Schema::createOnServer(db, true, &error));
        QVERIFY(error.contains("不是空的"));
        QCOMPARE(c.value("select count(*) from LogRec").toInt(), 2);
    }

    void withoutSeedRowsTheDeliveredRowsAreMissing() {
        EmptyDatabase empty;
        ServerConnection c(empty.uri);
        QVERIFY(c.ok());
        QSqlDatabase db = c.db();
        QString error;
        QVERIFY2(Schema::createOnServer(db, false, &error), qPrintable(error));
        QCOMPARE(SqlDialect::schemaVersion(db), Schema::currentVersion);
        for (const char* table : {"OperList", "KeyValue", "SysInfo", "t_code", "T_employee"})
            QCOMPARE(c.value(QString("select count(*) from %1").arg(table)).toInt(), 0);
        // Only what the later upgrade steps deliver: a copied school replaces it.
        QCOMPARE(c.value("select count(*) from Limits").toInt(), 2);
    }

    // The ordered steps work on the server as on a file: the version lives in a
    // table, a failing step leaves the database as it was, and a table a step
    // adds counts changes like the delivered ones.
    void upgradeStepsOnTheServer() {
        EmptyDatabase empty;
        ServerConnection c(empty.uri), other(empty.uri);
        QVERIFY(c.ok() && other.ok());
        QSqlDatabase db = c.db();
        QString error;
        QVERIFY2(Schema::createOnServer(db, true, &error), qPrintable(error));
        QVERIFY(SqlDialect::setSchemaVersion(db, 1, &error));

        const QStringList failing = {"CREATE INDEX IF NOT EXISTS ix_a ON T_employee (F_name);",
                                     "CREATE TABLE Extra (F_ID INTEGER PRIMARY KEY AUTOINCREMENT, F_note TEXT COLLATE NOCASE);",
                                     "this is not sql;"};
        QVERIFY(!Schema::upgradeThrough(db, failing, &error));
        QCOMPARE(SqlDialect::schemaVersion(db), 1);
        QVERIFY(!SqlDialect::tableNames(db).contains("extra"));

        const QStringList steps = failing.mid(0, 2);
        QVERIFY2(Schema::upgradeThrough(db, steps, &error), qPrintable(error));
        QCOMPARE(SqlDialect::schemaVersion(db), 3);
        QVERIFY(SqlDialect::tableNames(db).contains("extra"));
        QCOMPARE(c.value("insert into Extra (F_note) values ('Abc') returning F_ID").toInt(), 1);
        QCOMPARE(c.value("select count(*) from Extra where F_note = 'aBC'").toInt(), 1);

        QSqlDatabase otherDb = other.db();
        const auto before = SqlDialect::changeCounts(otherDb);
        QVERIFY(before);
        QVERIFY(c.value("select count(*) from Extra").isValid());
        QSqlQuery(db).exec("insert into Extra (F_note) values ('x')");
        const auto after = SqlDialect::changeCounts(otherDb);
        QVERIFY(after);
        QCOMPARE(after->outside, before->outside + 1);

        // A database made by a newer release is refused rather than misread.
        QVERIFY(SqlDialect::setSchemaVersion(db, 9, &error));
        QVERIFY(!Schema::upgradeThrough(db, steps, &error));
        QVERIFY(error.contains("更新版本"));
    }
};

QTEST_GUILESS_MAIN(TestServerSchema)
#include "tst_serverschema.moc"
