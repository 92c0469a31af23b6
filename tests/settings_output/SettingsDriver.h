#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "TypeText.h"

// Drives the settings windows as the office does: by mouse and keyboard.
namespace SettingsDriver {

template <class Widget = QWidget>
Widget* input(QWidget* window, const char* name) {
    auto* w = window->findChild<Widget*>(QLatin1String(name));
    if (!w) QTest::qFail(name, __FILE__, __LINE__);
    return w;
}

inline void click(QWidget* window, const char* button) {
    QTest::mouseClick(input<QAbstractButton>(window, button), Qt::LeftButton);
}

// Clicks a tick box or radio button on its mark, where a click always lands
// however wide its layout stretched it.
inline void tick(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Clicks into the input, selects what it holds and types the text over it.
inline void retype(QWidget* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        typeText(edit, text);
}

inline void retype(QWidget* window, const char* name, const QString& text) { retype(input(window, name), text); }

inline void showPage(QWidget* window, const QString& title) {
    QTabBar* tabs = input<QTabWidget>(window, "PageControl1")->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == title) QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
}

}  // namespace SettingsDriver
