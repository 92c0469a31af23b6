/*
 * Builds or completes a program home by copying the delivered files into it and creating the
 * database from the delivered schema. initHome adds a single check, refusing when the home's
 * database already exists, and then runs completeHome. completeHome and addMissingReports both
 * copy through copyIfMissing and copyFolder, which leave any existing file alone, so running setup
 * again only fills in what is missing.
 */
#include "HomeSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AppHome.h"
#include "DeliveredFiles.h"
#include "Schema.h"

namespace HomeSetup {

namespace {

// Installed files may be read-only; the school's copies are its own to edit.
constexpr QFile::Permissions kHomeFilePermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

// A school's own edits are never overwritten.
bool copyIfMissing(const QString& deliveredName, const QString& target) {
    // An existing file counts as success, which lets completeHome run again over a home whose
    // setup was cut short.
    if (QFileInfo::exists(target)) return true;
    // The permissions are set after the copy so that the owner can write the school's copy even
    // when the delivered file is read-only.
    return QFile::copy(DeliveredFiles::path(deliveredName), target) && QFile::setPermissions(target, kHomeFilePermissions);
}

bool copyFolder(const QString& deliveredFolder, const QStringList& filters, const QString& targetDir) {
    const QDir source(DeliveredFiles::path(deliveredFolder));
    // A missing delivered folder counts as a failure. An empty filter list makes entryList return
    // every file.
    if (!source.exists() || !QDir().mkpath(targetDir)) return false;
    for (const QString& name : source.entryList(filters, QDir::Files)) {
        // Copying stops at the first file that cannot be copied, and the files copied before it
        // stay.
        if (!copyIfMissing(deliveredFolder + u'/' + name, targetDir + u'/' + name)) return false;
    }
    return true;
}

bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

}  // namespace

bool initHome(const QString& dir, QString* error) {
    const QString dbPath = AppHome(dir).defaultDataDir() + u'/' + AppHome::databaseFileName();
    if (QFileInfo::exists(dbPath)) return fail(error, QStringLiteral("数据库文件已存在，不能覆盖：%1").arg(dbPath));
    return completeHome(dir, error);
}

bool completeHome(const QString& dir, QString* error) {
    const AppHome home(dir);
    // This is checked before anything is created, so an incomplete installation leaves no
    // half-made home behind.
    if (!QFileInfo(DeliveredFiles::path(QStringLiteral("schema.sql"))).isFile())
        return fail(error, QStringLiteral("找不到程序的安装文件：%1").arg(DeliveredFiles::dir()));
    if (!QDir().mkpath(home.defaultDataDir()) || !QDir().mkpath(home.filePath(QStringLiteral("backup"))))
        return fail(error, QStringLiteral("无法创建目录：%1").arg(home.dir()));
    const QString readme = home.filePath(QStringLiteral("readme.txt"));
    if (!copyIfMissing(QStringLiteral("readme.txt"), readme))
        return fail(error, QStringLiteral("无法写入：%1").arg(readme));
    if (!copyFolder(QStringLiteral("samples"), {QStringLiteral("*.xls")}, home.dir()))
        return fail(error, QStringLiteral("无法写入例子Excel文件：%1").arg(home.dir()));
    if (!addMissingReports(dir)) return fail(error, QStringLiteral("无法创建报表目录：%1").arg(home.reportDir()));
    const QString dbPath = home.defaultDataDir() + u'/' + AppHome::databaseFileName();
    // An existing database is kept. error is passed on to createDatabase rather than set here.
    if (!QFileInfo::exists(dbPath) && !Schema::createDatabase(dbPath, error)) return false;
    if (!copyIfMissing(QStringLiteral("config.ini"), home.configPath()))
        return fail(error, QStringLiteral("无法写入配置文件：%1").arg(home.configPath()));
    return true;
}

bool addMissingReports(const QString& dir) {
    return copyFolder(QStringLiteral("Qr"), {}, AppHome(dir).reportDir());
}

}  // namespace HomeSetup
