/*
 * Chooses the program's home folder from three candidates and builds file paths inside it.
 * locate() with no arguments reads the VELMOR_HOME variable, the program folder and the per-user
 * data location, and the four-argument form makes the choice.
 */
#include "AppHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "HomeSetup.h"

AppHome::AppHome(QString dir) : dir_(QDir::cleanPath(QDir(dir).absolutePath())) {}

AppHome AppHome::locate(QString* setupError) {
    return locate(qEnvironmentVariable("VELMOR_HOME"), QCoreApplication::applicationDirPath(),
                  QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), setupError);
}

AppHome AppHome::locate(const QString& homeVariable, const QString& programDir, const QString& userDataDir,
                        QString* setupError) {
    if (!homeVariable.trimmed().isEmpty()) return AppHome(homeVariable.trimmed());
    const AppHome programHome(programDir);
    // The program folder qualifies only when config.ini there is a file and the folder itself is
    // writable; if either fails, the choice falls through to the per-user folder.
    if (QFileInfo(programHome.configPath()).isFile() && QFileInfo(programHome.dir()).isWritable()) return programHome;
    const AppHome userHome(userDataDir);
    // config.ini is the last thing a setup writes: without it the home is new or its setup was cut short.
    if (!QFileInfo::exists(userHome.configPath())) HomeSetup::completeHome(userHome.dir(), setupError);
    return userHome;
}

QString AppHome::filePath(const QString& name) const { return dir_ + u'/' + name; }
