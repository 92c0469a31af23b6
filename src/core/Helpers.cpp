#include "Helpers.h"

#include <sodium.h>

#include <QSqlQuery>

#include "OwnConnection.h"

namespace {
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}
}  // namespace

std::optional<QString> SavePass(const QString& password) {
    if (password.isEmpty()) return QString();
    if (!sodiumReady()) return std::nullopt;
    const QByteArray bytes = password.toUtf8();
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hashed, bytes.constData(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return QString::fromLatin1(hashed);
}

QString passwordHashFailedText() {
    return QStringLiteral("无法加密口令（可能是内存不足），口令没有保存，请关闭其他程序后重试！");
}

bool CheckPass(const QString& stored, const QString& typed) {
    if (stored.isEmpty()) return typed.isEmpty();
    if (!sodiumReady()) return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), bytes.size()) == 0;
}

bool CompactDatabase(const QString& path) {
    return withOwnConnection(path, [](QSqlDatabase& db) {
        QSqlQuery q(db);
        bool ok = q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() &&
                  q.value(0).toString() == QLatin1String("ok");
        q.finish();
        ok = ok && q.exec(QStringLiteral("VACUUM")) && q.exec(QStringLiteral("ANALYZE"));
        q.finish();
        return ok;
    });
}
