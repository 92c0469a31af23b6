/*
 * Tests DataGrid against a fresh TestHome database: how column layouts are saved per key in
 * cfg_Grid, how rows are sorted and located, how result caching, loading in slices and narrowing
 * by search text behave, how a single record is refreshed, and the two dialogs the grid opens.
 * init builds a new home for every slot, so rows inserted in one slot never reach the next. Most
 * checks compare the grid with namesOf, a fresh read of the same statement, so the grid must show
 * exactly what the database returns, in the statement's order. ScriptedMessageService::Scope
 * collects the messages the code would show, and the slots count them to check that a failure is
 * reported once.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "DataGrid.h"
#include "DisplayRules.h"
#include "OwnConnection.h"
#include "PortableSql.h"
#include "RefusedWrites.h"
#include "SqlStatement.h"
#include "FrmDispFieldXZ.h"
#include "FrmRowArrangeGl.h"
#include "GridLayout.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "TestServer.h"
#include "DamagedDatabase.h"

namespace {

// Four columns with field names, captions and widths. titleClickSort shows that the F_memo1 column
// takes a sort mark without moving any rows.
GridColumns traineeColumns() {
    return {GridColumn::forField("F_code", "档案编号", 90), GridColumn::forField("F_name", "姓名", 70),
            GridColumn::forField("F_memo1", "备注", 120), GridColumn::forField("F_BMdate", "报名时间", 85)};
}

// Field names in column order, so a test can compare both which columns there are and their order.
QStringList fieldsOf(const GridColumns& columns) {
    QStringList names;
    for (const GridColumn& c : columns) names.append(c.fieldName);
    return names;
}

// Runs `step` on the modal dialog of the given type once it is open.
template <typename Dialog>
void whenOpen(const std::function<void(Dialog*)>& step) {
    // The zero-delay timer runs the step from the event loop of the modal dialog that the next
    // call opens. whenOpen must therefore be called before that blocking call, and a failing
    // QVERIFY only leaves the lambda.
    QTimer::singleShot(0, [step] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        step(dialog);
    });
}

}  // namespace

class TestDataGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Only valid after init has created the home.
    TdmData& dm() { return home->dm(); }

    // One field's values as text, in the order the rows are shown.
    QStringList column(const DataGrid& grid, const QString& field) {
        QStringList values;
        for (int r = 0; r < grid.rowCount(); ++r) values.append(grid.value(r, field).toString());
        return values;
    }
    QString storedLayout(const QString& key) {
        // Joins each cfg_Grid row of a key as
        // field|caption|width|visible|order|alignment|format|footer, in F_ID order with ";"
        // between rows. Comparing the whole string catches changed values and added or lost rows
        // alike.
        return joinedRows(dm().database(),
                          "select F_FieldName || '|' || F_Caption || '|' || F_Width || '|' || F_Visible || '|' || "
                          "F_Order || '|' || F_Alignment || '|' || F_DisplayFormat || '|' || F_FooterType "
                          "from cfg_Grid where F_name = ? order by F_ID",
                          ";", {key});
    }
    void addTrainees(DataGrid& grid) {
        // Three trainees. Y002 has the earliest sign-up date and is the only finished one, and the
        // memo values b, a, c are out of order on purpose.
        QVERIFY(dm().RunSQL("insert into T_employee (F_mainID, F_code, F_name, F_memo1, F_BMdate, F_useFlag) values "
                            "(1, 'Y001', '张三', 'b', '2024-01-05', 0), (2, 'Y002', '李四', 'a', '1900-08-14', 1), "
                            "(3, 'Y003', '王五', 'c', '2023-06-01', 0)"));
        QVERIFY(grid.open(dm(), "select * from T_employee order by F_code"));
    }

    // `n` trainees whose names, phones and fees cover what a search meets:
    // letter case, LIKE's wildcard characters taken literally, NULL, numbers.
    void addManyTrainees(int n) {
        // The recursive CTE numbers rows from 1 to n. Row i gets code C plus i padded to five
        // digits (i = 42 gives C00042), a name chosen by i % 5 (i = 3 gets NULL), phone
        // 13800000000 + i unless i is a multiple of 7 (i = 15 gives 13800000015), fee i * 2.5, and
        // F_useFlag 1 on every third row.
        QVERIFY(dm().RunSQL(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
            "insert into T_employee (F_mainID, F_code, F_name, F_LXphone, F_SKprice, F_useFlag) "
            "select i, 'C' || " + zeroPadded("i", 5) + ", case i % 5 when 0 then '王小明' when 1 then 'Wang Ab' "
            "when 2 then '李%_四' when 3 then null else 'wANG aB' end, "
            "case when i % 7 = 0 then null else 13800000000 + i end, i * 2.5, case when i % 3 = 0 then 1 else 0 end from n",
            {n}));
    }
    // The names a fresh read of the statement lists, in its order.
    QStringList namesOf(const QString& sql, const QVariantList& params = {}) {
        // Lists rows as name|code. A statement that fails gives an empty list, which only an empty
        // grid would match.
        QSqlQuery q(dm().database());
        q.prepare(sql);
        for (const QVariant& p : params) q.addBindValue(p);
        QStringList out;
        if (q.exec())
            while (q.next()) out.append(q.value("F_name").toString() + u'|' + q.value("F_code").toString());
        return out;
    }
    // The same name|code form as namesOf, read from the grid's rows.
    static QStringList namesIn(const DataGrid& grid) {
        QStringList out;
        for (int r = 0; r < grid.rowCount(); ++r)
            out.append(grid.value(r, "F_name").toString() + u'|' + grid.value(r, "F_code").toString());
        return out;
    }
    static void waitForRows(DataGrid& grid) {
        // The spy exists before isLoading is checked, so a load that is still running is waited
        // for up to ten seconds, and a grid that has finished returns at once.
        QSignalSpy finished(&grid, &DataGrid::loadFinished);
        if (grid.isLoading()) QVERIFY(finished.wait(10000));
    }

private Q_SLOTS:
    void init() {
        // Replacing the unique_ptr destroys the previous slot's home before this one is used.
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
    }

    // Loading "skdetail" replaces the preset trainee columns with the eight stored ones and their
    // formats, footers and alignment. The save under "SKDETAIL" shows that the key matches
    // regardless of letter case, and that the save raises no messages.
    void layoutRoundTrip() {
        ScriptedMessageService::Scope messages;
        DataGrid grid;
        grid.setColumns(traineeColumns());
        QVERIFY(LoadGridLayout(dm(), &grid, "skdetail"));
        const GridColumns loaded = grid.columns();
        QCOMPARE(fieldsOf(loaded),
                 QStringList({"F_SKdate", "F_SKemp", "F_SKprice", "F_SHemp", "F_SHdate", "F_memo1", "F_editDate",
                              "F_operName"}));
        QCOMPARE(loaded[2].displayFormat, QString("0.00"));
        QCOMPARE(loaded[2].footerType, int(GridColumn::Sum));
        QCOMPARE(loaded[2].alignment, int(GridColumn::Right));
        QCOMPARE(loaded[0].footerValue, QString("合计"));
        QCOMPARE(loaded[0].width, 85);
        QVERIFY(loaded[5].memo);

        // The user drags 经手人 to the front, hides 审核人, widens a column, and
        // the window gives a column a title with quotes.
        QHeaderView* header = grid.view()->horizontalHeader();
        // After the move, columns() lists F_SKemp first, so index 3 of the following calls refers
        // to F_SHemp.
        header->moveSection(1, 0);
        GridColumns edited = grid.columns();
        QCOMPARE(fieldsOf(edited).first(), QString("F_SKemp"));
        grid.setColumnVisible(3, false);
        // Visual position 1 now holds F_SKdate, so the width of 123 lands on F_SKdate, as the
        // stored row shows.
        header->resizeSection(header->logicalIndex(1), 123);
        QVERIFY(SaveGridLayout(dm(), &grid, "SKDETAIL"));
        QVERIFY(messages->messages.isEmpty());

        edited = grid.columns();
        // Quotes in both the caption and the display format must be stored and read back
        // unchanged.
        edited[5].caption = "王's \"备注\"";
        edited[5].displayFormat = "'#'0";
        grid.setColumns(edited);
        QVERIFY(SaveGridLayout(dm(), &grid, "skdetail"));
        // Rows keep their F_ID order, and F_Order holds the on-screen position: F_SKemp gets 0 and
        // F_SKdate gets 1. The memo column keeps its stored width of 140, since it was never
        // resized.
        QCOMPARE(storedLayout("skdetail"),
                 QString("F_SKdate|收款日期|123|1|1|1||1;F_SKemp|经手人|70|1|0|0||0;F_SKprice|收款金额|80|1|2|2|0.00|2;"
                         "F_SHemp|审核人|70|0|3|0||0;F_SHdate|审核日期|85|1|4|1||0;"
                         "F_memo1|王's \"备注\"|140|1|5|0|'#'0|0;F_editDate|编辑日期|130|1|6|1||0;"
                         "F_operName|制单人|70|1|7|0||0"));

        DataGrid again;
        QVERIFY(LoadGridLayout(dm(), &again, "skdetail"));
        const GridColumns reloaded = again.columns();
        QCOMPARE(fieldsOf(reloaded), fieldsOf(edited));
        // Index 3 is F_SHemp: it is hidden in the model and in the view, and it keeps its width of
        // 70.
        QVERIFY(!reloaded[3].visible);
        QVERIFY(again.view()->isColumnHidden(3));
        QCOMPARE(reloaded[3].width, 70);
        QCOMPARE(reloaded[1].width, 123);
        QCOMPARE(reloaded[5].caption, QString("王's \"备注\""));
        QCOMPARE(reloaded[5].displayFormat, QString("'#'0"));
        QVERIFY(messages->messages.isEmpty());
    }

    // A trigger refuses the update of the F_SHemp row. The save then fails, reports once, and
    // leaves every row as stored, so the rows written before that one were rolled back.
    void layoutIsSavedWholeOrNotAtAll() {
        ScriptedMessageService::Scope messages;
        DataGrid grid;
        QVERIFY(LoadGridLayout(dm(), &grid, "skdetail"));
        const QString stored = storedLayout("skdetail");
        // The user drags the last column to the front and widens the first.
        QHeaderView* header = grid.view()->horizontalHeader();
        // The last column moves to the front and becomes the one widened to 150.
        header->moveSection(header->count() - 1, 0);
        header->resizeSection(header->logicalIndex(0), 150);
        // One column's row cannot be written (a damaged page, a full disk...).
        const RefusedWrite refusal{.table = "cfg_Grid", .event = "update", .when = "new.F_FieldName = 'F_SHemp'"};
        QVERIFY(refuseWrites(dm().database(), refusal));
        QVERIFY(!SaveGridLayout(dm(), &grid, "skdetail"));
        QCOMPARE(messages->texts_of(3).size(), 1);
        QCOMPARE(storedLayout("skdetail"), stored);

        // Once the row can be written again the whole layout is stored.
        QVERIFY(allowWrites(dm().database(), refusal));
        QVERIFY(SaveGridLayout(dm(), &grid, "skdetail"));
        DataGrid again;
        QVERIFY(LoadGridLayout(dm(), &again, "skdetail"));
        QCOMPARE(fieldsOf(again.columns()), fieldsOf(grid.columns()));
        QCOMPARE(again.columns().first().width, 150);
        QCOMPARE(messages->texts_of(3).size(), 1);
    }

    void loadSkipsEmptyFieldNamesAndOddCodes() {
        ScriptedMessageService::Scope messages;
        // The rows with an empty and a NULL field name are dropped. The rest load by F_Order, so
        // F_a (order 2) comes before F_b (order 3), and the upper-case key still matches. The
        // codes 2 and 1 map to Right and StaticText, while the out-of-range codes 7 and 5 fall
        // back to Left and NoFooter.
        QVERIFY(dm().RunSQL("insert into cfg_Grid (F_name, F_FieldName, F_Caption, F_Width, F_Visible, F_Order, "
                            "F_Alignment, F_FooterType) values ('newkey', '', 'blank', 50, 1, 0, 0, 0), "
                            "('newkey', NULL, 'null', 50, 1, 1, 0, 0), ('newkey', 'F_b', 'B', 60, 1, 3, 7, 5), "
                            "('NEWKEY', 'F_a', 'A', 40, 0, 2, 2, 1)"));
        DataGrid grid;
        QVERIFY(LoadGridLayout(dm(), &grid, "newkey"));
        const GridColumns columns = grid.columns();
        QCOMPARE(fieldsOf(columns), QStringList({"F_a", "F_b"}));
        QVERIFY(!columns[0].visible);
        QCOMPARE(columns[0].alignment, int(GridColumn::Right));
        QCOMPARE(columns[0].footerType, int(GridColumn::StaticText));
        QCOMPARE(columns[1].alignment, int(GridColumn::Left));
        QCOMPARE(columns[1].footerType, int(GridColumn::NoFooter));
    }

    // A key with no rows leaves the preset columns alone, and saving it adds no rows and touches
    // no other key.
    void keyWithoutRowsIsLeftAlone() {
        ScriptedMessageService::Scope messages;
        DataGrid grid;
        grid.setColumns(traineeColumns());
        QVERIFY(LoadGridLayout(dm(), &grid, "nosuchkey"));
        QCOMPARE(fieldsOf(grid.columns()), fieldsOf(traineeColumns()));
        const qint64 rows = dm().QueryInt("select count(*) from cfg_Grid");
        const QString main = storedLayout("DovOrerMain");
        QVERIFY(SaveGridLayout(dm(), &grid, "nosuchkey"));
        QCOMPARE(dm().QueryInt("select count(*) from cfg_Grid"), rows);
        QCOMPARE(storedLayout("DovOrerMain"), main);

        // Columns the key has no row for change nothing either.
        grid.setColumns({GridColumn::forField("F_unknown", "x"), GridColumn::forField("F_code", "编号", 99)});
        // F_unknown adds no row. The existing F_code row takes the width 99 and the order 1, its
        // position in the grid.
        QVERIFY(SaveGridLayout(dm(), &grid, "DovOrerMain"));
        QCOMPARE(dm().QueryInt("select count(*) from cfg_Grid"), rows);
        QCOMPARE(dm().QueryInt("select F_Width from cfg_Grid where F_name = 'DovOrerMain' and F_FieldName = 'F_code'"),
                 99);
        QCOMPARE(dm().QueryInt("select F_Order from cfg_Grid where F_name = 'DovOrerMain' and F_FieldName = 'F_code'"),
                 1);
        QVERIFY(messages->messages.isEmpty());
    }

    // The dialog lists each column's caption in order, checked when visible. OK applies the new
    // check states, and Cancel discards them.
    void fieldChooser() {
        DataGrid grid;
        grid.setColumns(traineeColumns());
        grid.setColumnVisible(3, false);
        whenOpen<TFrmDispFieldXZ>([](TFrmDispFieldXZ* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("字段列表"));
            auto* list = dialog->findChild<QListWidget*>("lbFields");
            QCOMPARE(list->count(), 4);
            QCOMPARE(list->item(1)->text(), QString("姓名"));
            QCOMPARE(list->item(3)->checkState(), Qt::Unchecked);
            list->item(1)->setCheckState(Qt::Unchecked);
            list->item(3)->setCheckState(Qt::Checked);
            dialog->findChild<QPushButton*>("btnOK")->click();
        });
        ChooseGridFields(&grid);
        GridColumns columns = grid.columns();
        QVERIFY(!columns[1].visible);
        QVERIFY(columns[3].visible);

        whenOpen<TFrmDispFieldXZ>([](TFrmDispFieldXZ* dialog) {
            dialog->findChild<QListWidget*>("lbFields")->item(0)->setCheckState(Qt::Unchecked);
            dialog->findChild<QPushButton*>("btnCancel")->click();
        });
        ChooseGridFields(&grid);
        QVERIFY(grid.columns()[0].visible);
        QVERIFY(!grid.columns()[1].visible);
    }

    void titleClickSort() {
        ScriptedMessageService::Scope messages;
        DataGrid grid;
        grid.setColumns(traineeColumns());
        addTrainees(grid);
        ResultModel* model = grid.model();
        QHeaderView* header = grid.view()->horizontalHeader();

        // Emitting the header signal stands in for a user's click.
        Q_EMIT header->sectionClicked(1);  // title sort is off until the window asks for it
        QCOMPARE(model->sortMark(1), 0);

        grid.setTitleSortEnabled(true);
        Q_EMIT header->sectionClicked(1);
        // The first click marks the column ascending (1) and the next marks it descending (2).
        // sortText names the field and its direction.
        QCOMPARE(model->sortMark(1), 1);
        QCOMPARE(column(grid, "F_name"), QStringList({"李四", "王五", "张三"}));  // pinyin order
        QCOMPARE(grid.sortText(), QString("F_name ASC"));
        Q_EMIT header->sectionClicked(1);
        QCOMPARE(model->sortMark(1), 2);
        QCOMPARE(column(grid, "F_name"), QStringList({"张三", "王五", "李四"}));

        // A memo column takes the mark but the rows stay where they are.
        Q_EMIT header->sectionClicked(2);
        QCOMPARE(model->sortMark(2), 1);
        QCOMPARE(model->sortMark(1), 0);
        QCOMPARE(column(grid, "F_memo1"), QStringList({"b", "c", "a"}));
        Q_EMIT header->sectionClicked(2);
        QCOMPARE(model->sortMark(2), 2);
        QCOMPARE(column(grid, "F_memo1"), QStringList({"b", "c", "a"}));
        Q_EMIT header->sectionClicked(2);
        QCOMPARE(model->sortMark(2), 1);

        // The date column sorts with the no-date value first, and the current record stays current.
        QVERIFY(grid.locate("F_code", "Y001"));
        Q_EMIT header->sectionClicked(3);
        QCOMPARE(column(grid, "F_code"), QStringList({"Y002", "Y003", "Y001"}));
        QCOMPARE(grid.value("F_code").toString(), QString("Y001"));
        QCOMPARE(grid.currentRow(), 2);

        // An empty text goes back to the statement's own order and clears every mark.
        QVERIFY(grid.setSortText(""));
        QCOMPARE(column(grid, "F_code"), QStringList({"Y001", "Y002", "Y003"}));
        QCOMPARE(model->sortMark(3), 0);
        QVERIFY(messages->messages.isEmpty());
    }

    void currentRowAndSignals() {
        ScriptedMessageService::Scope messages;
        DataGrid grid;
        grid.setColumns(traineeColumns());
        grid.setColumnVisible(0, false);
        QSignalSpy changed(&grid, &DataGrid::currentRowChanged);
        QSignalSpy doubled(&grid, &DataGrid::rowDoubleClicked);
        // Opening selects row 0 and emits currentRowChanged with 0.
        addTrainees(grid);
        QCOMPARE(grid.currentRow(), 0);
        QCOMPARE(changed.last().first().toInt(), 0);
        QCOMPARE(grid.value("F_name").toString(), QString("张三"));

        QVERIFY(grid.locate("F_mainID", 3));
        QCOMPARE(changed.last().first().toInt(), 2);
        // Field names are matched regardless of letter case. A failed locate, for a missing value
        // or an unknown field, leaves the current row where it was.
        QCOMPARE(grid.value("f_NAME").toString(), QString("王五"));
        QVERIFY(!grid.locate("F_mainID", 9));
        QVERIFY(!grid.locate("F_nothing", 1));
        QCOMPARE(grid.currentRow(), 2);

        // A double-click in the view is passed on as rowDoubleClicked with the row number.
        Q_EMIT grid.view()->doubleClicked(grid.model()->index(1, 1));
        QCOMPARE(doubled.size(), 1);
        QCOMPARE(doubled.first().first().toInt(), 1);

        // A new query keeps the columns as the user left them.
        grid.view()->horizontalHeader()->resizeSection(1, 151);
        QVERIFY(grid.open(dm(), "select * from T_employee where F_code = ?", {"nothing"}));
        QCOMPARE(grid.rowCount(), 0);
        // An empty result gives current row -1 and an invalid value, and emits -1. The hidden
        // first column and the 151 width survive the new query.
        QCOMPARE(grid.currentRow(), -1);
        QCOMPARE(changed.last().first().toInt(), -1);
        QVERIFY(!grid.value("F_name").isValid());
        QVERIFY(grid.view()->isColumnHidden(0));
        QCOMPARE(grid.columns()[1].width, 151);

        // A rejected statement is reported and leaves the grid empty.
        addTrainees(grid);
        // The unbalanced quote makes the statement fail. The grid is emptied and one error is
        // reported.
        QVERIFY(!grid.open(dm(), "select * from T_employee where F_name = 'O'Neil'"));
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(messages->texts_of(3).size(), 1);
    }

    // A list that breaks off while it is read says so and shows nothing, rather
    // than passing its first rows off as the whole list; pick lists alike.
    void aListThatBreaksOffIsReportedNotShown() {
        // The attached damaged file gives a table whose read fails partway. The small cache of 2
        // checks that a failed read is not kept.
        SKIP_ON_SERVER("the read breaks off on a damaged page of a SQLite file");
        QVERIFY(writeDamagedDatabase(home->path("damaged.db")));
        QVERIFY(dm().RunSQL("attach database ? as bad", {home->path("damaged.db")}));
        DataGrid grid;
        grid.setResultCache(2);
        addTrainees(grid);
        QCOMPARE(grid.rowCount(), 3);
        ScriptedMessageService::Scope messages;
        QVERIFY(!grid.open(dm(), "select * from bad.big"));
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(messages->texts_of(3), QStringList{TdmData::openFailedText()});
        // The second open fails again, because nothing of the first failed read was kept.
        QVERIFY(!grid.open(dm(), "select * from bad.big"));  // nothing of it was kept
        QCOMPARE(grid.rowCount(), 0);
        // FillItems returns a list with one empty string and reports as well, which makes three
        // messages in all.
        QCOMPARE(dm().FillItems("select F_text from bad.big"), QStringList{QString()});
        QCOMPARE(messages->messages.size(), 3);
    }

    // With a cache of two results, reopening a statement and parameters shown before gives the
    // kept rows. The model tester checks every reset for consistency. Any write through this
    // program, or a commit from another connection, forces a fresh read.
    void keptResultsNeverShowOldData() {
        DataGrid grid;
        grid.setColumns(traineeColumns());
        grid.setResultCache(2);
        QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        addTrainees(grid);
        const QString all = "select * from T_employee order by F_code";
        const QString one = "select * from T_employee where F_name like ? order by F_code";
        const auto names = [&grid] {
            QStringList out;
            for (int r = 0; r < grid.rowCount(); ++r) out.append(grid.value(r, "F_name").toString());
            return out;
        };
        QVERIFY(grid.open(dm(), one, {"%王%"}));
        QCOMPARE(names(), QStringList({"王五"}));
        // Back to a list shown before: the kept rows, the same as read anew.
        QVERIFY(grid.open(dm(), all));
        QCOMPARE(names(), QStringList({"张三", "李四", "王五"}));
        QCOMPARE(grid.currentRow(), 0);
        QVERIFY(grid.open(dm(), one, {"%王%"}));
        QCOMPARE(names(), QStringList({"王五"}));
        QVERIFY(grid.open(dm(), one, {"%张%"}));
        QCOMPARE(names(), QStringList({"张三"}));
        // After any change the database is read again.
        QVERIFY(dm().RunSQL("update T_employee set F_name = '王小五' where F_code = 'Y003'"));
        QVERIFY(grid.open(dm(), all));
        QCOMPARE(names(), QStringList({"张三", "李四", "王小五"}));
        QVERIFY(grid.open(dm(), one, {"%王%"}));
        QCOMPARE(names(), QStringList({"王小五"}));
        // The same holds for a change another program commits to the file.
        QVERIFY(withOwnConnection(dm().address(), [](QSqlDatabase& other) {
            return QSqlQuery(other).exec("delete from T_employee where F_code = 'Y001'");
        }));
        QVERIFY(grid.open(dm(), all));
        QCOMPARE(names(), QStringList({"李四", "王小五"}));
    }


    // Rows of a long list arrive in slices while the event loop runs; sums and
    // counts never pass off the rows read so far as the whole list.
    void rowsArriveInSlices() {
        // Loading in slices is switched on before opening. open returns with only part of the 3000
        // rows and row 0 already current, and the sum footer shows an ellipsis until loadFinished
        // fires exactly once.
        addManyTrainees(3000);
        DataGrid grid;
        GridColumns columns = traineeColumns();
        columns.append(GridColumn::forField("F_SKprice", "收款金额", 80));
        columns.last().footerType = GridColumn::Sum;
        grid.setColumns(columns);
        grid.setProgressiveLoading(true, 0);
        QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy finished(&grid, &DataGrid::loadFinished);
        const QString all = "select * from T_employee order by F_code";
        QVERIFY(grid.open(dm(), all));
        QVERIFY(grid.isLoading());
        QVERIFY(grid.rowCount() > 0 && grid.rowCount() < 3000);
        QCOMPARE(grid.currentRow(), 0);
        QCOMPARE(grid.footerText(4), QStringLiteral("…"));
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(namesIn(grid), namesOf(all));
        QSqlQuery total(dm().database());
        QVERIFY(total.exec("select sum(F_SKprice) from T_employee") && total.next());
        // Once every row is in, the footer equals the database's own sum, formatted with
        // DisplayRules::formatNumber and no options.
        QCOMPARE(grid.footerText(4), DisplayRules::formatNumber(total.value(0).toDouble(), {}));

        // What needs the whole list reads the rest first: a sort covers every row.
        QVERIFY(grid.open(dm(), "select * from T_employee where F_useFlag = 0 order by F_code"));
        QVERIFY(grid.isLoading());
        // setSortText reads the remaining rows before sorting, so loading is over as soon as it
        // returns.
        QVERIFY(grid.setSortText("F_name DESC, F_code"));
        QVERIFY(!grid.isLoading());
        // Without a name last, as the grid sorts them.
        QCOMPARE(namesIn(grid),
                 namesOf("select * from T_employee where F_useFlag = 0 order by F_name desc nulls last, F_code"));
        QVERIFY(grid.open(dm(), all));
        // C02999 is row 2999, near the end, and locate finds it right after the open.
        QVERIFY(grid.locate("F_code", "C02999"));
        QCOMPARE(grid.value("F_code").toString(), QStringLiteral("C02999"));
    }

    // A write of this program while the rows arrive: the list is read again, so
    // nothing already passed is shown as it was.
    void aWriteWhileRowsArriveReadsTheListAgain() {
        // One row is renamed and one deleted through this program while loading is under way. The
        // grid must read the list again, ending with 2999 rows that match a fresh read.
        addManyTrainees(3000);
        DataGrid grid;
        grid.setColumns(traineeColumns());
        grid.setProgressiveLoading(true, 0);
        const QString all = "select * from T_employee order by F_code";
        QVERIFY(grid.open(dm(), all));
        QVERIFY(grid.isLoading());
        QVERIFY(dm().RunSQL("update T_employee set F_name = '改名' where F_code = 'C00001'"));
        QVERIFY(dm().RunSQL("delete from T_employee where F_code = 'C00002'"));
        waitForRows(grid);
        QCOMPARE(grid.rowCount(), 2999);
        QCOMPARE(namesIn(grid), namesOf(all));
    }

    // A search text typed on narrows the rows at hand exactly as the database
    // would find them; deleting it brings back the wider list; a commit by
    // another program is never hidden by either.
    void narrowingThenWidening_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("letter case") << "F_name" << QStringList({"", "a", "wa", "WANG A", "wang ab", "wang abc"});
        QTest::newRow("Chinese") << "F_name" << QStringList({"王", "王小", "王小明"});
        QTest::newRow("wildcards are text") << "F_name" << QStringList({"%", "%_", "李%_"});
        QTest::newRow("digits and NULL") << "F_LXphone" << QStringList({"138", "1380000001", "13800000015"});
    }
    // The statement filters unfinished trainees with a LIKE that escapes with a backslash, and
    // containsPattern builds its argument. Each openNarrowed with a longer text filters the rows
    // at hand without loading, and must match what the database finds.
    void narrowingThenWidening() {
        QFETCH(QString, field);
        QFETCH(QStringList, texts);
        addManyTrainees(400);
        DataGrid grid;
        grid.setColumns(traineeColumns());
        grid.setResultCache(3);
        grid.setProgressiveLoading(true, 0);
        const QString sql = "select * from T_employee where F_useFlag = 0 and " + field + " like ? escape '\\' order by F_code";
        const auto pattern = [](const QString& text) { return QVariant(containsPattern(text)); };
        QVERIFY(grid.open(dm(), sql, {pattern(texts.first())}));
        waitForRows(grid);
        for (const QString& text : texts) {
            QVERIFY(grid.openNarrowed(dm(), sql, {pattern(text)}, field, text));
            QVERIFY(!grid.isLoading());
            QCOMPARE(namesIn(grid), namesOf(sql, {pattern(text)}));
        }
        // The narrowed rows sort as the database orders them.
        QString descending = sql;
        descending.replace("order by F_code", "order by F_code desc");
        QVERIFY(grid.setSortText("F_code DESC"));
        QCOMPARE(namesIn(grid), namesOf(descending, {pattern(texts.last())}));
        // Going back through the shorter texts uses plain open, answered from the three kept
        // results or by a new read.
        for (qsizetype i = texts.size() - 2; i >= 0; --i) {
            QVERIFY(grid.open(dm(), sql, {pattern(texts[i])}));
            waitForRows(grid);
            QCOMPARE(namesIn(grid), namesOf(sql, {pattern(texts[i])}));
        }
        // Another program adds a trainee every search finds: narrowing and the kept lists give way.
        QVERIFY(withOwnConnection(dm().address(), [&](QSqlDatabase& other) {
            QSqlQuery insert(other);
            insert.prepare("insert into T_employee (F_code, F_name, F_LXphone, F_useFlag) values ('B0001', ?, ?, 0)");
            insert.addBindValue(texts.last());
            insert.addBindValue(texts.last());
            return insert.exec();
        }));
        for (const QString& text : texts) {
            QVERIFY(grid.openNarrowed(dm(), sql, {pattern(text)}, field, text));
            waitForRows(grid);
            QCOMPARE(namesIn(grid).first().section(u'|', 1), QStringLiteral("B0001"));
            QCOMPARE(namesIn(grid), namesOf(sql, {pattern(text)}));
        }
    }

    // After this program saved one record, its row alone is read again and put
    // where the list's order places it; a commit by another program since the
    // list was read makes the grid refuse, so the caller reads the list again.
    void savedRecordIsRefreshedInPlace() {
        // setSortText is applied first so that the refresh has to put the list back in the
        // statement's F_code order. Each refresh rereads one trainee by F_ID through the list
        // statement and then must match a fresh read, with that trainee current.
        addManyTrainees(300);
        DataGrid grid;
        grid.setColumns(traineeColumns());
        grid.setProgressiveLoading(true, 0);
        const QString sql = "select * from T_employee where F_useFlag = 0 order by F_code";
        QVERIFY(grid.open(dm(), sql));
        waitForRows(grid);
        // The refreshed list stands in the statement's order, as a list read anew does.
        QVERIFY(grid.setSortText("F_name"));
        const auto refresh = [&](qint64 id) {
            return grid.refreshRecord(dm(), "select * from (" + sql + ") as listed where F_ID = ?", {id}, "F_ID", id, "F_code");
        };
        const auto check = [&](const QString& currentCode) {
            QCOMPARE(namesIn(grid), namesOf(sql));
            QCOMPARE(grid.value("F_code").toString(), currentCode);
        };
        // Renumbered: the row moves (codes compare without regard to case).
        QVERIFY(dm().RunSQL("update T_employee set F_code = 'c00150x', F_name = '新名' where F_code = 'C00010'"));
        // The code c00150x sorts after C00150 regardless of letter case, so the row moves from
        // near the top to the middle.
        QVERIFY(refresh(dm().QueryInt("select F_ID from T_employee where F_code = 'c00150x'")));
        check("c00150x");
        // A new trainee, first in the order.
        QVERIFY(dm().RunSQL("insert into T_employee (F_code, F_name, F_useFlag) values ('A1', '新学员', 0)"));
        QVERIFY(refresh(dm().QueryInt("select F_ID from T_employee where F_code = 'A1'")));
        check("A1");
        QCOMPARE(grid.currentRow(), 0);
        // Finished: it leaves the list.
        QVERIFY(dm().RunSQL("update T_employee set F_useFlag = 1 where F_code = 'C00200'"));
        const int before = grid.rowCount();
        QVERIFY(refresh(dm().QueryInt("select F_ID from T_employee where F_code = 'C00200'")));
        // The finished trainee no longer matches the statement, so its row is removed.
        QCOMPARE(grid.rowCount(), before - 1);
        QCOMPARE(namesIn(grid), namesOf(sql));
        // Another program's commit since the read: refused.
        QVERIFY(withOwnConnection(dm().address(), [](QSqlDatabase& other) {
            return QSqlQuery(other).exec("delete from T_employee where F_code = 'C00004'");
        }));
        // Another connection has committed since the read, so the refresh is refused and the
        // caller must reopen.
        QVERIFY(!refresh(dm().QueryInt("select F_ID from T_employee where F_code = 'C00005'")));
    }

    // Without preset columns, the grid makes one column per result field, in statement order. The
    // stored bkdetail key has seven rows.
    void gridWithoutColumnsShowsEveryField() {
        DataGrid grid;
        QVERIFY(grid.open(dm(), "select F_name, F_Order from cfg_Grid where F_name = ?", {"bkdetail"}));
        QCOMPARE(fieldsOf(grid.columns()), QStringList({"F_name", "F_Order"}));
        QCOMPARE(grid.rowCount(), 7);
    }

    // Two columns share a caption, and the dialog lists all four. Each double-click cycles an
    // entry from no order to ascending to descending and back to none. sortText joins the
    // lower-case fields with their directions in list order, each followed by a comma.
    void sortDialog() {
        DataGrid grid;
        GridColumns columns = traineeColumns();
        columns[3].caption = "姓名";  // two columns with the same title
        grid.setColumns(columns);
        addTrainees(grid);

        TfrmRowArrangeGl dialog(&grid);
        QCOMPARE(dialog.windowTitle(), QString("排序对话框"));
        auto* list = dialog.findChild<QTreeWidget*>("lvOrder");
        QCOMPARE(list->topLevelItemCount(), 4);
        QCOMPARE(dialog.sortText(), QString());

        const auto cycle = [list](int row) { Q_EMIT list->itemDoubleClicked(list->topLevelItem(row), 1); };
        cycle(3);
        QCOMPARE(list->topLevelItem(3)->text(1), QString("升序"));
        cycle(3);
        QCOMPARE(list->topLevelItem(3)->text(1), QString("降序"));
        QCOMPARE(dialog.sortText(), QString("f_name DESC,"));  // the second 姓名 sorts by the first one's field
        cycle(0);
        QCOMPARE(dialog.sortText(), QString("f_code ASC,f_name DESC,"));

        // Row 3 moves to the top and stays current; moving up from the top does nothing.
        list->setCurrentItem(list->topLevelItem(3));
        auto* up = dialog.findChild<QPushButton*>("btnUp");
        // Four clicks up move row 3 to the top, and the extra clicks do nothing. Five clicks down
        // stop at the last row.
        for (int i = 0; i < 4; ++i) up->click();
        QCOMPARE(list->indexOfTopLevelItem(list->currentItem()), 0);
        QCOMPARE(list->topLevelItem(0)->text(1), QString("降序"));
        QCOMPARE(dialog.sortText(), QString("f_name DESC,f_code ASC,"));
        auto* down = dialog.findChild<QPushButton*>("btnDown");
        for (int i = 0; i < 5; ++i) down->click();
        QCOMPARE(list->indexOfTopLevelItem(list->currentItem()), 3);
        QCOMPARE(dialog.sortText(), QString("f_code ASC,f_name DESC,"));
        // Row 0 is now f_code ascending, so two cycles clear it, and one cycle clears f_name
        // descending at row 3.
        cycle(0);
        cycle(0);
        cycle(3);
        QCOMPARE(dialog.sortText(), QString());

        // The grid takes the dialog's text, trailing comma and all.
        QVERIFY(grid.setSortText("f_name DESC,"));
        QCOMPARE(column(grid, "F_code"), QStringList({"Y001", "Y003", "Y002"}));
        QCOMPARE(grid.model()->sortMark(1), 2);
        QVERIFY(!grid.setSortText("f_name SIDEWAYS,"));
        QCOMPARE(column(grid, "F_code"), QStringList({"Y001", "Y003", "Y002"}));
    }

    // choose returns the dialog's text after OK, an empty string after OK with nothing chosen, and
    // nullopt after Cancel, even when an entry was changed.
    void sortDialogResult() {
        DataGrid grid;
        grid.setColumns(traineeColumns());
        whenOpen<TfrmRowArrangeGl>([](TfrmRowArrangeGl* dialog) {
            auto* list = dialog->findChild<QTreeWidget*>("lvOrder");
            Q_EMIT list->itemDoubleClicked(list->topLevelItem(1), 1);
            dialog->findChild<QPushButton*>("btnOK")->click();
        });
        QCOMPARE(TfrmRowArrangeGl::choose(&grid), std::optional<QString>("f_name ASC,"));
        whenOpen<TfrmRowArrangeGl>([](TfrmRowArrangeGl* dialog) {
            dialog->findChild<QPushButton*>("btnOK")->click();
        });
        QCOMPARE(TfrmRowArrangeGl::choose(&grid), std::optional<QString>(""));
        whenOpen<TfrmRowArrangeGl>([](TfrmRowArrangeGl* dialog) {
            auto* list = dialog->findChild<QTreeWidget*>("lvOrder");
            Q_EMIT list->itemDoubleClicked(list->topLevelItem(1), 1);
            dialog->findChild<QPushButton*>("btnCancel")->click();
        });
        QCOMPARE(TfrmRowArrangeGl::choose(&grid), std::nullopt);
    }
};

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
