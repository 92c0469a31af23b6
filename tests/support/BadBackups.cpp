#include "BadBackups.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <functional>

#include "Schema.h"

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void onDatabase(const QString& path, const std::function<void(QSqlQuery&)>& work) {
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            work(q);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QVariant valueInFile(const QString& path, const QString& sql) {
    QVariant value;
    onDatabase(path, [&](QSqlQuery& q) {
        if (q.exec(sql) && q.next()) value = q.value(0);
    });
    return value;
}

qint64 traineesInFile(const QString& path) {
    const QVariant count = valueInFile(path, QStringLiteral("select count(*) from T_employee"));
    return count.isValid() ? count.toLongLong() : -1;
}

QList<BadBackup> writeBadBackups(const QString& folder, const QString& soundBackup) {
    const QDir dir(folder);
    const QByteArray sound = fileBytes(soundBackup);
    QList<BadBackup> bad;

    bad.append({QStringLiteral("a text file"), dir.filePath(QStringLiteral("notes.back")), QStringLiteral("不是数据库文件")});
    writeFile(bad.last().path, "2012年5月 学员名单\r\n张三, 李四\r\n");

    bad.append({QStringLiteral("an empty file"), dir.filePath(QStringLiteral("empty.back")), QStringLiteral("不是数据库文件")});
    writeFile(bad.last().path, {});

    bad.append({QStringLiteral("another program's database"), dir.filePath(QStringLiteral("other.db")),
                QStringLiteral("不是本软件的数据库")});
    onDatabase(bad.last().path, [](QSqlQuery& q) {
        q.exec(QStringLiteral("create table T_employee (F_ID integer primary key, F_name text)"));
        q.exec(QStringLiteral("insert into T_employee (F_name) values ('张三')"));
    });

    // A copy that stopped halfway: a full disk, a pulled USB stick.
    bad.append({QStringLiteral("a truncated backup"), dir.filePath(QStringLiteral("truncated.back")),
                QStringLiteral("不完整")});
    writeFile(bad.last().path, sound.left(sound.size() / 2));

    bad.append({QStringLiteral("a backup of a newer release"), dir.filePath(QStringLiteral("newer.back")),
                QStringLiteral("更新版本")});
    writeFile(bad.last().path, sound);
    onDatabase(bad.last().path,
               [](QSqlQuery& q) { q.exec(QStringLiteral("PRAGMA user_version = %1").arg(Schema::currentVersion + 1)); });

    // Bad sectors: the table pages after the schema page overwritten.
    bad.append({QStringLiteral("a damaged backup"), dir.filePath(QStringLiteral("damaged.back")), QStringLiteral("损坏")});
    QByteArray damaged = sound;
    const int pageSize = (quint8(sound[16]) << 8) | quint8(sound[17]);
    for (int i = pageSize; i < std::min<qsizetype>(damaged.size(), pageSize * 4); ++i) damaged[i] = char(0x5a);
    writeFile(bad.last().path, damaged);
    return bad;
}
