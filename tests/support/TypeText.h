#pragma once

#include <QDateEdit>
#include <QLineEdit>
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

// Types a yyyy-MM-dd date into a date input, section by section, as the keyboard does.
inline void typeDate(QDateEdit* edit, const QString& date) {
    edit->setFocus();
    edit->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(edit, date.left(4));
    edit->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClicks(edit, date.mid(5, 2));
    edit->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(edit, date.mid(8, 2));
}

// Selects what a text box holds and types over it.
inline void typeOver(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}
