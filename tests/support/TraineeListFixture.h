#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <memory>

#include "CurrentOperator.h"
#include "DataGrid.h"
#include "EditorFrame.h"
#include "GridCursor.h"
#include "ModalDriver.h"
#include "TestHome.h"
#include "TypeText.h"

// What a list window hands its editor: its rows (a record table joined with
// the trainee columns, as the make-up and payment lists read them) over a real
// grid. Three trainees: 李四 (link 37, A1001, coach 张教练), 王二 (link 38, A1012,
// 刘教练) and 赵一 (link 39, B1120, 张教练, 幸福路12号). The
// operator is 王五.
class TraineeListFixture {
public:
    // table: t_BKrec or t_SKrec; recordColumns: the record's columns the list shows, with "r." prefixes.
    TraineeListFixture(const QString& table, const QString& recordColumns) {
        QVERIFY(home.ok());
        const QVariantList trainees[] = {
            {37, "李四", "A1001", "张教练", "东风路3号", "110101199001011234", "男", 1, "2012-01-02"},
            {38, "王二", "A1012", "刘教练", "西湖路8号", "", "女", 0, ""},
            {39, "赵一", "B1120", "张教练", "幸福路12号", "", "男", 0, ""}};
        for (const QVariantList& t : trainees)
            QVERIFY(dm().RunSQL(QStringLiteral("insert into T_employee (F_mainID, F_name, F_code, F_JLemp, F_JTaddress, "
                                               "F_SFZcode, F_Sex, F_kemu3, F_KM3date) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                t));
        for (const char* coach : {"张教练", "刘教练"})
            QVERIFY(dm().RunSQL(QStringLiteral("insert into t_code (F_type, F_name) values ('jlemp', ?)"),
                                {QString::fromUtf8(coach)}));
        statement_ = QStringLiteral(
                         "select t.F_mainID, t.F_code, t.F_name, %1 from %2 as r left join T_employee as t "
                         "on t.F_mainID = r.F_mainID order by r.F_ID")
                         .arg(recordColumns, table);
        table_ = table;
        openList();
        list = std::make_unique<GridCursor>(&listGrid, [this] { openList(); });
        OperatorValues op;
        op.name = QStringLiteral("王五");
        setCurrentOperator(op);
    }

    TdmData& dm() { return home.dm(); }
    // The editor as the list opens it, shown without blocking the test.
    template <class Editor>
    std::unique_ptr<Editor> open(int mode) {
        auto editor = std::make_unique<Editor>(dm(), *list);
        editor->prepare(EditorFrame::Mode(mode));
        editor->show();
        return editor;
    }
    void openList() { listGrid.open(dm(), statement_); }
    qint64 traineeId(int link) { return dm().QueryInt(QStringLiteral("select F_ID from T_employee where F_mainID = ?"), {link}); }
    int records() { return int(dm().QueryInt(QStringLiteral("select count(*) from %1").arg(table_))); }
    QVariant stored(qint64 key, const char* column) {
        QSqlQuery q(dm().database());
        q.prepare(QStringLiteral("select %1 from %2 where F_ID = ?").arg(QLatin1String(column), table_));
        q.addBindValue(key);
        if (!q.exec() || !q.next()) return {};
        return q.value(0);
    }

    // The database outlives the grid that reads it.
    TestHome home;
    DataGrid listGrid;
    std::unique_ptr<GridCursor> list;

private:
    QString statement_, table_;
};

// The trainee picker of an editor: its "..." beside 档案编号 opens it; the step
// runs on the open picker.
inline void pickTrainee(QWidget* editor, std::function<void(QWidget*)> step) {
    whenModal(QStringLiteral("TDLGempRecXZ"), step);
    auto* button = editor->findChild<QAbstractButton*>(QStringLiteral("cbeCodeButton"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// In the open picker: types the file number into 档案编号 and presses 确定 on the first row found.
inline void pickByCode(QWidget* picker, const QString& code) {
    auto* box = picker->findChild<QLineEdit*>(QStringLiteral("edtCode"));
    box->setFocus();
    typeText(box, code);
    QTest::mouseClick(picker->findChild<QAbstractButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
}
