#pragma once

#include <QAbstractButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "CurrentOperator.h"
#include "DataGrid.h"
#include "EditorFrame.h"
#include "GridCursor.h"
#include "TestHome.h"
#include "TypeText.h"

// What the main window hands a trainee's record editor, over real grids: the
// trainee list with one trainee, 李四 (link number 37), and that trainee's
// records of one table as its detail pane lists them. The operator is 王五.
class TraineePaneFixture {
public:
    explicit TraineePaneFixture(const QString& table) : table_(table) {
        QVERIFY(home.ok());
        QVERIFY(dm().RunSQL(QStringLiteral("insert into T_employee (F_mainID, F_name, F_code, F_SKprice, F_kemu3, "
                                           "F_KM3date) values (37, '李四', 'Y201205001', 3800, 1, '2012-01-02')")));
        traineeId = dm().QueryInt(QStringLiteral("select F_ID from T_employee where F_mainID = 37"));
        const auto openTrainees = [this] {
            traineeGrid.open(dm(), QStringLiteral("select * from T_employee order by F_ID"));
        };
        openTrainees();
        trainees = std::make_unique<GridCursor>(&traineeGrid, openTrainees);
        openPane();
        pane = std::make_unique<GridCursor>(&paneGrid, [this] { openPane(); });
        OperatorValues op;
        op.name = QStringLiteral("王五");
        setCurrentOperator(op);
    }

    TdmData& dm() { return home.dm(); }
    void openPane() {
        paneGrid.open(dm(), QStringLiteral("select * from %1 where F_mainID = 37 order by F_editDate").arg(table_));
    }
    // The editor as the pane opens it, shown without blocking the test.
    template <class Editor>
    std::unique_ptr<Editor> open(int mode) {
        auto editor = std::make_unique<Editor>(dm(), *trainees, *pane);
        editor->prepare(EditorFrame::Mode(mode));
        editor->show();
        return editor;
    }
    int records() { return int(dm().QueryInt(QStringLiteral("select count(*) from %1").arg(table_))); }

    // The database outlives the grids that read it.
    TestHome home;
    DataGrid traineeGrid, paneGrid;
    std::unique_ptr<GridCursor> trainees, pane;
    qint64 traineeId = 0;

private:
    QString table_;
};

// The input of an editor by its name.
template <class W = QWidget>
W* inputOf(QWidget* editor, const char* name) {
    W* w = editor->findChild<W*>(QLatin1String(name));
    if (!w) qWarning("no input %s", name);
    return w;
}

// Clicks an editor's "确定".
inline void clickOk(QWidget* editor) { QTest::mouseClick(inputOf<QAbstractButton>(editor, "Button1"), Qt::LeftButton); }

