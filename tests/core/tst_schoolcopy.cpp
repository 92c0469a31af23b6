/*
 * Tests SchoolCopy::replaceTables, which replaces every school table of a target database with the
 * source's rows, and Backup::writeFileCopy, which writes a database out as a standalone file. dump
 * reduces every row of every school table to text in a stable order, so two databases compare
 * equal exactly when their records match. freshFile makes a new database file with its seed rows
 * and opens it under a connection name. Each slot keeps its QSqlDatabase handles in an inner block
 * so they are released before removeDatabase is called on that name.
 */
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <QFileInfo>

#include "Backup.h"
#include "Restore.h"
#include "Schema.h"
#include "SchoolCopy.h"
#include "TestHome.h"

namespace {

// Every row of every school table as text, in a fixed order, so two databases
// compare equal exactly when they hold the same records.
QStringList dump(const QSqlDatabase& db) {
    QStringList out;
    for (const QString& table : SchoolCopy::schoolTables(db)) {
        QSqlQuery q(db);
        // Ordering by every column, in the table's column order, makes the row order independent
        // of insert order.
        const QSqlRecord record = db.record(table);
        QStringList columns;
        for (int i = 0; i < record.count(); ++i) columns.append(record.fieldName(i));
        // The column list serves twice; for example, columns F_ID and F_name give select
        // F_ID,F_name from T order by F_ID,F_name.
        if (!q.exec(QStringLiteral("select %1 from %2 order by %1").arg(columns.join(u','), table))) {
            // A table that cannot be read becomes one marker line, so a comparison still fails
            // visibly.
            out.append(table + QStringLiteral(" unreadable"));
            continue;
        }
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < columns.size(); ++i) {
                const QVariant v = q.value(i);
                // NULL gets a marker so it differs from an empty string.
                cells.append(v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out.append(table + u':' + cells.join(u'|'));
        }
    }
    return out;
}

// A new delivered database file (with its seed rows) open under the name.
QSqlDatabase freshFile(const QString& path, const QString& name) {
    QString error;
    // A creation failure only warns; callers check isOpen or compare dumps.
    if (!Schema::createDatabase(path, &error)) qWarning() << error;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.open();
    return db;
}

bool exec(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    return q.exec(sql);
}

}  // namespace

class TestSchoolCopy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void copiesEveryRowWithItsId() {
        TestHome home(60);
        QVERIFY(home.ok());
        QTemporaryDir dir;
        {
            QSqlDatabase target = freshFile(dir.filePath("copy.db"), "target");
            QVERIFY(target.isOpen());
            // A row only the target has, which replacement must remove.
            QVERIFY(exec(target, "insert into T_employee (F_mainID, F_code, F_name) values (999, 'X1', '旧行')"));
            int last = -1;
            QString error;
            QVERIFY2(SchoolCopy::replaceTables(home.dm().database(), target, &error,
                                               [&](int permille) {
                                                   // Progress must never go backwards; the last value
                                                   // is checked to be 1000.
                                                   QVERIFY(permille >= last);
                                                   last = permille;
                                               }),
                     qPrintable(error));
            QCOMPARE(last, 1000);
            const QStringList copied = dump(target);
            QCOMPARE(copied, dump(home.dm().database()));
            // Table names in the dump are lower case; trainee rows must have been copied and the
            // target's own row must be gone.
            QVERIFY(!copied.filter(QStringLiteral("t_employee:")).isEmpty());
            QVERIFY(copied.filter(QStringLiteral("旧行")).isEmpty());
        }
        QSqlDatabase::removeDatabase("target");
    }

    // A refusal halfway through (here a trigger on a table copied late) must not
    // leave the target with some tables replaced and others not.
    void failureLeavesTargetAsItWas() {
        TestHome home(20);
        QVERIFY(home.ok());
        QTemporaryDir dir;
        {
            QSqlDatabase target = freshFile(dir.filePath("copy.db"), "target");
            const QStringList tables = SchoolCopy::schoolTables(target);
            // The first table sorts before t_employee, so the trigger's refusal comes after
            // earlier tables were already replaced.
            QVERIFY(tables.contains("t_employee") && tables.first() < QStringLiteral("t_employee"));
            // raise(abort) makes the first insert into T_employee fail with this message.
            QVERIFY(exec(target, "create trigger refuse before insert on T_employee "
                                 "begin select raise(abort, 'refused by the test'); end"));
            const QStringList before = dump(target);
            QString error;
            QVERIFY(!SchoolCopy::replaceTables(home.dm().database(), target, &error));
            QVERIFY2(error.contains("refused by the test"), qPrintable(error));
            QCOMPARE(dump(target), before);
        }
        QSqlDatabase::removeDatabase("target");
    }

    // The backup of a server database: a database file of the program that the
    // file restore accepts, holding the same records.
    void fileCopyIsAWholeDatabaseFile() {
        TestHome home(40);
        QVERIFY(home.ok());
        QTemporaryDir dir;
        const QString target = dir.filePath("dp20261212.back");
        QString error;
        QVERIFY2(Backup::writeFileCopy(home.dm().database(), target, &error), qPrintable(error));
        // An empty string from checkFile means the restore accepts the file.
        QCOMPARE(Restore::checkFile(target), QString());
        // No .part file may remain beside the target.
        QVERIFY(!QFileInfo::exists(target + ".part"));
        {
            QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "file");
            file.setDatabaseName(target);
            QVERIFY(file.open());
            QCOMPARE(dump(file), dump(home.dm().database()));
        }
        QSqlDatabase::removeDatabase("file");

        // A target inside a folder that does not exist fails and leaves no partial file.
        QVERIFY(!Backup::writeFileCopy(home.dm().database(), dir.filePath("missing/dp.back"), &error));
        QVERIFY(!QFileInfo::exists(dir.filePath("missing/dp.back.part")));
    }

    void differentSchemasAreRefused_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("named");
        // Each change makes the target's schema differ in one table or column, and the error must
        // name it in lower case.
        QTest::newRow("table missing") << "drop table T_TXrec" << "t_txrec";
        QTest::newRow("column missing") << "alter table T_SKrec drop column F_memo1" << "f_memo1";
    }
    void differentSchemasAreRefused() {
        QFETCH(QString, change);
        QFETCH(QString, named);
        TestHome home(5);
        QTemporaryDir dir;
        {
            QSqlDatabase target = freshFile(dir.filePath("copy.db"), "target");
            QVERIFY(exec(target, change));
            const QStringList before = dump(target);
            QString error;
            QVERIFY(!SchoolCopy::replaceTables(home.dm().database(), target, &error));
            QVERIFY2(error.contains(named), qPrintable(error));
            QCOMPARE(dump(target), before);
        }
        QSqlDatabase::removeDatabase("target");
    }
};

QTEST_GUILESS_MAIN(TestSchoolCopy)
#include "tst_schoolcopy.moc"
