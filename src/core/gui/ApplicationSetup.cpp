#include "ApplicationSetup.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

void setUpApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("velmor"));
    QApplication::setOrganizationName(QStringLiteral("Velmor"));
    // The installed menu entry and icon are named after the program, so desktops match its windows to them.
    QGuiApplication::setDesktopFileName(QStringLiteral("velmor"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("velmor")));
    auto* qtChinese = new QTranslator(&app);
    if (qtChinese->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtChinese);
    // Every window is laid out in one font that has every Chinese character
    // (without a CJK font Chinese shows as boxes).
    const QString family = QStringLiteral("WenQuanYi Micro Hei");
    if (QFontDatabase::families().contains(family)) {
        QFont font(family);
        font.setPointSize(10);
        QApplication::setFont(font);
    }
}
