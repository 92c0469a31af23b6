/*
 * Opens a throwaway Qt SQL connection under a UUID-based name, runs the caller's work on it and
 * removes it again, for either a SQLite file or a server. The address overload picks between the
 * two.
 */
#include "OwnConnection.h"

#include <QFileInfo>
#include <QSqlError>
#include <QUrl>
#include <QUuid>

#include "ServerDatabase.h"

namespace {

QString ownConnectionName() {
    return QStringLiteral("velmor-own-") + QUuid::createUuid().toString();
}

}  // namespace

bool withOwnConnection(const QString& path, const std::function<bool(QSqlDatabase&)>& work, QString* error) {
    // This is checked first because with mode=rw SQLite opens only an existing file, and the check
    // gives a readable message.
    if (!QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("找不到数据库文件：%1").arg(path);
        return false;
    }
    const QString name = ownConnectionName();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(
            QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
            QStringLiteral("?mode=rw"));
        // QSQLITE_OPEN_URI makes the driver read the name as a URI carrying ?mode=rw. A locked
        // file is waited on for up to 5000 ms.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            ok = work(db);
            db.close();
        } else if (error) {
            *error = db.lastError().text();
        }
    }
    // This runs whether or not the open succeeded, because addDatabase has already registered the
    // name.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool withOwnServerConnection(const QString& serverUri, const std::function<bool(QSqlDatabase&)>& work,
                             QString* error) {
    const QString name = ownConnectionName();
    bool ok = false;
    if (openServerDatabase(serverUri, name, error)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        ok = work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool withOwnConnection(const DatabaseAddress& address, const std::function<bool(QSqlDatabase&)>& work,
                       QString* error) {
    return address.serverUri.isEmpty() ? withOwnConnection(address.filePath, work, error)
                                       : withOwnServerConnection(address.serverUri, work, error);
}
