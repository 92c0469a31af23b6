#include "ApplicationSetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "ProgramFont.h"

void setUpApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("velmor"));
    QApplication::setOrganizationName(QStringLiteral("Velmor"));
    auto* qtChinese = new QTranslator(&app);
    if (qtChinese->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtChinese);
    useProgramFont(app);
}
