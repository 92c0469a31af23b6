#pragma once

#include <QString>
#include <QTest>

// Types a text into a widget as key presses. Characters beyond ASCII (Chinese)
// arrive as an input method would commit them: key events carrying the text.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
