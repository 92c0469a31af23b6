/*
 * Sets the application font to one fixed family at 10 points, but only when that family is
 * installed.
 */
#include "ProgramFont.h"

#include <QApplication>
#include <QFontDatabase>

void useProgramFont(QApplication& app) {
    const QString family = QStringLiteral("WenQuanYi Micro Hei");
    if (!QFontDatabase::families().contains(family)) return;
    QFont font(family);
    font.setPointSize(10);
    app.setFont(font);
}
