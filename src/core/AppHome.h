#pragma once

#include <QString>

// The program's home folder: config.ini, data/, Qr/, readme.txt and the sample
// workbooks live there.
class AppHome {
public:
    explicit AppHome(QString dir);

    // VELMOR_HOME when set (tests and the demo use it); else the program's own
    // folder when it already is a home the program may write (config.ini there, as
    // a school that keeps its data beside the program has it); else the desktop's
    // per-user data folder, made from the delivered files on first start. An
    // installed program (/usr/bin) thus keeps each user's data in their own folder.
    // setupError tells why a first start could not make the per-user home.
    static AppHome locate(QString* setupError = nullptr);
    // The same choice over the given places.
    static AppHome locate(const QString& homeVariable, const QString& programDir, const QString& userDataDir,
                          QString* setupError);

    const QString& dir() const { return dir_; }
    QString filePath(const QString& name) const;
    QString configPath() const { return filePath(QStringLiteral("config.ini")); }
    QString defaultDataDir() const { return filePath(QStringLiteral("data")); }
    QString reportDir() const { return filePath(QStringLiteral("Qr")); }

    static QString databaseFileName() { return QStringLiteral("DovOrerData.db"); }

private:
    QString dir_;
};
