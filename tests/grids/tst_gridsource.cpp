#include <QTest>
#include <memory>

#include "DataGrid.h"
#include "GridSource.h"
#include "TestHome.h"

class TestGridSource : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A report reads the grid's rows where they are, in the grid's order and
    // with its current row; a grid gone leaves no rows to read, not a crash.
    void readsTheGridsRowsInPlace() {
        TestHome home(30);
        QVERIFY(home.ok());
        auto grid = std::make_unique<DataGrid>();
        QVERIFY(grid->open(home.dm(), "select * from T_employee order by F_code"));
        QVERIFY(grid->setSortText("F_name DESC"));
        grid->setCurrentRow(7);
        const ReportSource source = gridSource(*grid, "frxMain");
        QCOMPARE(source.name, QString("frxMain"));
        QCOMPARE(source.rowCount(), 30);
        QVERIFY(source.rows.isEmpty());
        QCOMPARE(source.current, 7);
        const ResultModel& model = *grid->model();
        QCOMPARE(source.columns.size(), model.fieldCount());
        for (int row = 0; row < 30; ++row)
            for (const QString column : {"F_code", "F_name", "F_SKprice", "F_useFlag"})
                QCOMPARE(source.value(row, column), model.value(row, column));
        QCOMPARE(source.currentValue("F_code"), model.value(7, "F_code"));

        grid.reset();
        QCOMPARE(source.rowCount(), 0);
        QVERIFY(source.isEmpty());
        QVERIFY(source.value(0, "F_code").isNull());
    }
};

QTEST_MAIN(TestGridSource)
#include "tst_gridsource.moc"
