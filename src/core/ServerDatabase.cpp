/*
 * Turns a libpq connection URI or key=value text into a Qt PostgreSQL connection, and answers
 * questions about such texts. Every entry point first reads the text with libpq's own parser,
 * keeping only the settings it gives a value. openServerDatabase adds a connect timeout, an
 * application name and any password remembered for the URI, then hands the settings to the QPSQL
 * driver as quoted connect options. A process-wide map, guarded by a mutex, keeps typed passwords
 * by URI text, so every later connection of the run finds them. serverWantsPassword tries the same
 * settings on a direct libpq connection.
 */
#include "ServerDatabase.h"

#include <libpq-fe.h>

#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

QMutex passwordsLock;
// A function-local static, so the map is built on first use; every access goes through
// passwordsLock.
QHash<QString, QString>& typedPasswords() {
    static QHash<QString, QString> passwords;
    return passwords;
}

// The key is the exact text given, so a URI spelled differently finds no password; the result is
// empty when none was remembered.
QString typedPassword(const QString& uri) {
    QMutexLocker lock(&passwordsLock);
    return typedPasswords().value(uri);
}

struct Option {
    QByteArray key;
    QByteArray value;
};

// The URI's settings as libpq reads them; nullopt with libpq's reason when it cannot.
std::optional<std::vector<Option>> parse(const QString& uri, QString* error) {
    char* message = nullptr;
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(uri.trimmed().toUtf8().constData(), &message), &PQconninfoFree);
    if (!options) {
        if (error)
            *error = message ? QString::fromUtf8(message).trimmed() : QStringLiteral("无法读取服务器地址");
        PQfreemem(message);
        return std::nullopt;
    }
    std::vector<Option> set;
    // The array ends at an entry with a null keyword; settings the text leaves unset have no value
    // and are skipped.
    for (const PQconninfoOption* o = options.get(); o->keyword; ++o)
        if (o->val && *o->val) set.push_back({o->keyword, o->val});
    return set;
}

// Waits this long for an unreachable server instead of the system's minutes,
// unless the URI says otherwise.
constexpr const char* kConnectTimeoutSeconds = "10";

// Timeout and application name are added only when missing, so the URI's own values win. A
// non-empty typed password replaces any password in the URI.
std::vector<Option> withDefaults(std::vector<Option> options, const QString& password) {
    const auto has = [&](const char* key) {
        return std::any_of(options.begin(), options.end(), [&](const Option& o) { return o.key == key; });
    };
    if (!has("connect_timeout")) options.push_back({"connect_timeout", kConnectTimeoutSeconds});
    if (!has("application_name")) options.push_back({"application_name", "velmor"});
    if (!password.isEmpty()) {
        std::erase_if(options, [](const Option& o) { return o.key == "password"; });
        options.push_back({"password", password.toUtf8()});
    }
    return options;
}

// Qt's driver takes libpq key=value pairs separated by ";" and puts them into
// the connection text as they are, so each value is quoted as libpq reads it.
QString connectOptions(const std::vector<Option>& options) {
    QStringList pairs;
    for (const Option& o : options) {
        QString value = QString::fromUtf8(o.value);
        // Backslashes are doubled before quotes are escaped, so the backslash added before a quote
        // is not doubled again. For example, user o'k becomes user='o\'k', and host db becomes
        // host='db'.
        value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        pairs << QString::fromUtf8(o.key) + QStringLiteral("='") + value + u'\'';
    }
    return pairs.join(u';');
}

QString optionValue(const std::vector<Option>& options, const char* key) {
    for (const Option& o : options)
        if (o.key == key) return QString::fromUtf8(o.value);
    return {};
}

}  // namespace

namespace ServerUri {

bool isReadable(const QString& uri, QString* error) {
    if (uri.trimmed().isEmpty()) {
        if (error) *error = QStringLiteral("没有填写数据库服务器的地址");
        return false;
    }
    const auto options = parse(uri, error);
    if (!options) return false;
    // Qt's driver takes ";" as the separator between settings.
    for (const Option& o : *options) {
        // connectOptions joins settings with ";", so a value holding one would split into two
        // settings.
        if (o.value.contains(';')) {
            if (error)
                *error = QStringLiteral("数据库服务器地址中不能含有分号：%1").arg(QString::fromUtf8(o.key));
            return false;
        }
    }
    return true;
}

bool hasPassword(const QString& uri) {
    const auto options = parse(uri, nullptr);
    return options && !optionValue(*options, "password").isEmpty();
}

QString withSetting(const QString& uri, const QString& key, const QString& value) {
    auto options = parse(uri, nullptr);
    if (!options) return {};
    const QByteArray name = key.toUtf8();
    std::erase_if(*options, [&name](const Option& o) { return o.key == name; });
    options->push_back({name, value.toUtf8()});
    // The result is libpq key=value text separated by spaces, with the replaced setting last. The
    // result is empty when the URI cannot be read.
    return connectOptions(*options).replace(u';', u' ');
}

QString withDatabase(const QString& uri, const QString& database) {
    return withSetting(uri, QStringLiteral("dbname"), database);
}

QString databaseName(const QString& uri) {
    const auto options = parse(uri, nullptr);
    return options ? optionValue(*options, "dbname") : QString();
}

// The host falls back to hostaddr and then localhost, and the database falls back to the service
// name. For example, user=office host=h port=5432 dbname=school gives office@h:5432/school.
QString describe(const QString& uri) {
    const auto options = parse(uri, nullptr);
    if (!options) return uri.trimmed();
    const QString service = optionValue(*options, "service");
    QString host = optionValue(*options, "host");
    if (host.isEmpty()) host = optionValue(*options, "hostaddr");
    if (host.isEmpty()) host = QStringLiteral("localhost");
    const QString port = optionValue(*options, "port");
    const QString user = optionValue(*options, "user");
    QString database = optionValue(*options, "dbname");
    if (database.isEmpty()) database = service;
    return (user.isEmpty() ? QString() : user + u'@') + host + (port.isEmpty() ? QString() : u':' + port) +
           (database.isEmpty() ? QString() : u'/' + database);
}

}  // namespace ServerUri

bool openServerDatabase(const QString& uri, const QString& connectionName, QString* error) {
    if (!ServerUri::isReadable(uri, error)) return false;
    // The dereference holds because isReadable has just parsed the same text successfully.
    const std::vector<Option> options = withDefaults(*parse(uri, nullptr), typedPassword(uri));
    // An existing connection of that name is reused without being opened; otherwise a QPSQL
    // connection is added.
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    // Invalid when the QPSQL driver plugin could not be loaded.
    if (!db.isValid()) {
        if (error) *error = QStringLiteral("缺少PostgreSQL数据库驱动（QPSQL），请安装 libqt6sql6-psql");
        return false;
    }
    // Closing and blanking the fields leaves the connect options as the only description of the
    // server, dropping whatever an earlier open of this name set.
    db.close();
    db.setHostName({});
    db.setDatabaseName({});
    db.setUserName({});
    db.setPassword({});
    db.setConnectOptions(connectOptions(options));
    if (!db.open()) {
        // The server's own text is preferred; Qt's whole message is used when that is empty.
        if (error) *error = db.lastError().databaseText().trimmed();
        if (error && error->isEmpty()) *error = db.lastError().text();
        return false;
    }
    // Notices such as "table already exists, skipping" are not the user's business.
    QSqlQuery(db).exec(QStringLiteral("set client_min_messages = warning"));
    return true;
}

bool isServer(const QSqlDatabase& db) {
    // An invalid connection has no driver, so that is checked before its type.
    return db.driver() && db.driver()->dbmsType() == QSqlDriver::PostgreSQL;
}

bool serverWantsPassword(const QString& uri) {
    const auto parsed = parse(uri, nullptr);
    if (!parsed) return false;
    const std::vector<Option> options = withDefaults(*parsed, typedPassword(uri));
    std::vector<const char*> keys, values;
    for (const Option& o : options) {
        keys.push_back(o.key.constData());
        values.push_back(o.value.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // The final 0 tells libpq not to read a dbname value as a connection text of its own.
    PGconn* connection = PQconnectdbParams(keys.data(), values.data(), 0);
    // True only when the attempt failed and libpq either needed a password it lacked or used one
    // the server refused.
    const bool wants = PQstatus(connection) == CONNECTION_BAD &&
                       (PQconnectionNeedsPassword(connection) || PQconnectionUsedPassword(connection));
    // The probe connection is freed whether or not it succeeded.
    PQfinish(connection);
    return wants;
}

void rememberServerPassword(const QString& uri, const QString& password) {
    QMutexLocker lock(&passwordsLock);
    // insert replaces an earlier password kept for the same text.
    typedPasswords().insert(uri, password);
}

void forgetServerPassword(const QString& uri) {
    QMutexLocker lock(&passwordsLock);
    typedPasswords().remove(uri);
}
