/*
 * Hands a local file to the desktop to open, except under the offscreen platform, where nothing is
 * started.
 */
#include "DesktopOpen.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

void openOnDesktop(const QString& path) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
