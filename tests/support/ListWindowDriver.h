#pragma once

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include "DataGrid.h"
#include "OptionalDateEdit.h"

// Drives a list window of the list-window family as its user does.
namespace ListWindowDriver {

// The lists open on the month so far.
inline QDate today() { return QDate::currentDate(); }
inline QDate firstOfMonth() { return QDate(today().year(), today().month(), 1); }
inline QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

// The window of that type standing open on the screen (a list opened at start-up, say), or nullptr.
template <class Window>
Window* shownWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(w); window && window->isVisible()) return window;
    return nullptr;
}

inline QAction* command(QWidget* window, const char* name) { return window->findChild<QAction*>(QLatin1String(name)); }

// Clicks the tool bar button of the command.
inline void click(QWidget* window, const char* name) {
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QWidget* button = bar->widgetForAction(command(window, name));
    QVERIFY2(button && button->isVisible(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void clickRow(DataGrid* grid, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTableView* view = grid->view();
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
}

inline void clickTitle(DataGrid* grid, const QString& title) {
    QTableView* view = grid->view();
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (view->model()->headerData(c, Qt::Horizontal).toString() != title) continue;
        QHeaderView* header = view->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no title ") + title));
}

// Picks an entry of a combo box with the arrow keys.
inline void choose(QComboBox* box, int entry) {
    box->setFocus();
    while (box->currentIndex() < entry) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > entry) QTest::keyClick(box, Qt::Key_Up);
}

inline void untick(QWidget* window, const char* dateName) {
    QCheckBox* mark = window->findChild<OptionalDateEdit*>(QLatin1String(dateName))->checkBox();
    QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(6, mark->height() / 2));
}

// The field's values in the grid's order.
inline QStringList column(DataGrid* grid, const QString& field) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) out.append(grid->value(r, field).toString());
    return out;
}

inline QStringList sorted(QStringList texts) {
    texts.sort();
    return texts;
}

}  // namespace ListWindowDriver
