#include "DamagedDatabase.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

bool writeDamagedDatabase(const QString& path, int rows) {
    const QString name = QStringLiteral("damaged-fixture");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("create table big (F_key INTEGER PRIMARY KEY, F_text TEXT)")) &&
                 db.transaction() && q.prepare(QStringLiteral("insert into big values (?, ?)"));
            for (int i = 1; ok && i <= rows; ++i) {
                q.addBindValue(i);
                q.addBindValue(QString(200, QChar(u'a' + i % 26)));
                ok = q.exec();
            }
            ok = ok && db.commit();
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok) return false;
    // The rows fill the pages in key order, so a page two thirds in holds rows
    // from the middle of a scan; scribbling over it breaks the scan there.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    const qint64 pageSize = 4096;
    const qint64 pages = file.size() / pageSize;
    if (pages < 10 || !file.seek((pages * 2 / 3) * pageSize)) return false;
    return file.write(QByteArray(int(pageSize), '\xff')) == pageSize;
}
