/*
 * Tests the export of a DataGrid to an .xlsx workbook by reading each written file back through
 * Python's openpyxl. Before each test, init builds a fresh TestHome; the tests fill T_employee by
 * SQL and open a DataGrid over it. They then either drive ExportGridToExcel, with a
 * ScriptedMessageService that supplies the chosen file path and records messages, or call
 * writeGridWorkbook directly. readWorkbook returns a sheet's title, values, number formats and
 * cell types as JSON, and cells flattens one row into strings for comparison. All output goes into
 * one temporary directory.
 */
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "DataGrid.h"
#include "GridExport.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"

namespace {

// The workbook as openpyxl reads it: sheet title, cell values and number formats.
QJsonObject readWorkbook(const QString& path) {
    // With -c, the path that follows the script becomes sys.argv[1]; the script prints one JSON
    // object to stdout.
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c",
                  "import openpyxl, json, sys\n"
                  "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                  "rows = list(ws.iter_rows())\n"
                  "print(json.dumps({'title': ws.title, 'values': [[c.value for c in r] for r in rows],\n"
                  "                  'formats': [[c.number_format for c in r] for r in rows],\n"
                  "                  'types': [[c.data_type for c in r] for r in rows]}))\n",
                  path});
    // On a timeout after 30 s or a nonzero exit, such as a file openpyxl cannot load, stderr is
    // logged and an empty object is returned, so the test's comparisons fail.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Cells as texts: "-" for an empty cell, numbers as written by QString::number.
QStringList cells(const QJsonValue& row) {
    QStringList texts;
    for (const QJsonValue& v : row.toArray())
        texts.append(v.isNull() ? QString("-") : v.isDouble() ? QString::number(v.toDouble()) : v.toString());
    return texts;
}

}  // namespace

// home is rebuilt by init before every test; out lives as long as the test object, so every test
// writes into the same directory.
class TestGridExport : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    QTemporaryDir out;

    // QVERIFY here returns only from this helper; the failure is still recorded, but the calling
    // test keeps running.
    void fillGrid(DataGrid& grid) {
        // The three rows cover an apostrophe and Chinese text, a 1900-08-14 date, a NULL price,
        // NULL flags and empty texts.
        QVERIFY(home->dm().RunSQL(
            "insert into T_employee (F_mainID, F_code, F_name, F_BMdate, F_SKprice, F_SKflag, F_useFlag, F_memo1) "
            "values (1, 'Y001', 'O''Neil 王', '2024-01-05', 1234.5, 1, 1, 'hidden memo'), "
            "(2, 'Y002', '李四', '1900-08-14', NULL, 0, 0, NULL), (3, '007', '张三', '', 80, NULL, NULL, '')"));
        GridColumns columns = {GridColumn::forField("F_code", "档案编号"), GridColumn::forField("F_name", "姓名"),
                               GridColumn::forField("F_BMdate", "报名时间"),
                               GridColumn::forField("F_SKprice", "收款金额"),
                               GridColumn::forField("F_SKflag", "付款状态"),
                               GridColumn::forField("F_useFlag", "已通过"), GridColumn::forField("F_memo1", "备注")};
        // Index 3 is F_SKprice and index 6 is F_memo1.
        columns[3].displayFormat = "0.00";
        columns[6].visible = false;
        grid.setColumns(columns);
        QVERIFY(grid.open(home->dm(), "select * from T_employee order by F_mainID"));
    }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
    }

    void writtenWorkbookReadsBack() {
        ScriptedMessageService::Scope messages;
        DataGrid grid;
        fillGrid(grid);
        // Descending order puts row 3 ("007") first and row 1 last, which is the order checked
        // below.
        QVERIFY(grid.setSortText("F_mainID DESC"));
        const QString path = out.filePath("export");
        // The path has no extension; the checks below show that the export adds ".xlsx".
        messages->files.enqueue(path);
        QVERIFY(ExportGridToExcel(&grid, "学员档案记录列表"));
        QVERIFY(messages->messages.isEmpty());
        // The suggested file name is the title, an underscore and today's date, for example
        // "学员档案记录列表_20240105.xlsx" on that date.
        QVERIFY(messages->lastStartDir.endsWith(
            "学员档案记录列表_" + QDate::currentDate().toString("yyyyMMdd") + ".xlsx"));
        QVERIFY(!QFile::exists(path));
        // After a successful export, no ".part" working file is left beside the result.
        QVERIFY(!QFile::exists(path + ".xlsx.part"));

        const QJsonObject book = readWorkbook(path + ".xlsx");
        QCOMPARE(book["title"].toString(), QString("学员档案记录列表"));
        const QJsonArray values = book["values"].toArray();
        // One header row plus the three data rows.
        QCOMPARE(values.size(), 4);
        QCOMPARE(cells(values[0]), QStringList({"档案编号", "姓名", "报名时间", "收款金额", "付款状态", "已通过", "备注"}));
        // In the grid's order; the no-date and empty texts as empty cells, the
        // payment state as its number, flags as True/False, the hidden column included.
        QCOMPARE(cells(values[1]), QStringList({"007", "张三", "-", "80", "-", "False", "-"}));
        QCOMPARE(cells(values[2]), QStringList({"Y002", "李四", "-", "-", "0", "False", "-"}));
        QCOMPARE(cells(values[3]), QStringList({"Y001", "O'Neil 王", "2024-01-05", "1234.5", "1", "True", "hidden memo"}));
        // Row 3 is Y001; its code column carries the text format "@" and its price column carries
        // the "0.00" display format.
        const QJsonArray formats = book["formats"].toArray()[3].toArray();
        QCOMPARE(formats[0].toString(), QString("@"));
        QCOMPARE(formats[3].toString(), QString("0.00"));
    }

    // Each kind of column as the grid holds its values: texts as stored, blanks
    // kept; unformatted numbers as text; a display format making numbers of
    // numbers and of numeric texts; the no-date rule only in date columns.
    void cellsFollowTheColumnsKind_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("stored");  // an SQL literal
        QTest::addColumn<QString>("cell");    // "-" for an empty cell
        QTest::addColumn<QString>("type");    // openpyxl's: s text, n number
        QTest::newRow("text with blanks") << "F_memo1" << "" << "'  两个  空格 '" << "  两个  空格 " << "s";
        QTest::newRow("chinese text") << "F_name" << "" << "'王芳'" << "王芳" << "s";
        // An empty text yields an empty cell, which openpyxl reports with type n.
        QTest::newRow("empty text") << "F_name" << "" << "''" << "-" << "n";
        // Without a display format, numbers are written as text, type s.
        QTest::newRow("whole number") << "F_kemu1CJ" << "" << "95" << "95" << "s";
        QTest::newRow("real number") << "F_SZ1" << "" << "12.5" << "12.5" << "s";
        QTest::newRow("whole real number") << "F_SZ1" << "" << "3" << "3" << "s";
        QTest::newRow("formatted number") << "F_SZ1" << "0.00" << "12.5" << "12.5" << "n";
        // The surrounding blanks are dropped when a numeric text becomes a number.
        QTest::newRow("formatted numeric text") << "F_ZF1" << "0.00" << "' 7.25 '" << "7.25" << "n";
        QTest::newRow("formatted other text") << "F_ZF1" << "0.00" << "'abc'" << "abc" << "s";
        QTest::newRow("stamp") << "F_SKdate" << "" << "'2024-01-05 10:00:00'" << "2024-01-05 10:00:00" << "s";
        // These no-date rows become empty cells, while "1901-08-14" in the same kind of column is
        // kept.
        QTest::newRow("no-date") << "F_SKdate" << "" << "'1900-08-14'" << "-" << "n";
        QTest::newRow("no-date with blanks") << "F_SKdate" << "" << "' 1900-08-14 '" << "-" << "n";
        QTest::newRow("no-date stamp") << "F_RQ1" << "" << "'1901-08-13 08:00'" << "-" << "n";
        QTest::newRow("first date") << "F_RQ1" << "" << "'1901-08-14'" << "1901-08-14" << "s";
        QTest::newRow("old date in a memo") << "F_memo1" << "" << "'1900-08-14'" << "1900-08-14" << "s";
        QTest::newRow("yes") << "F_useFlag" << "" << "'1'" << "True" << "s";
        // A NULL in a flag column is written as "False".
        QTest::newRow("no as null") << "F_kemu1" << "" << "NULL" << "False" << "s";
    }

    void cellsFollowTheColumnsKind() {
        QFETCH(QString, field);
        QFETCH(QString, format);
        QFETCH(QString, stored);
        QFETCH(QString, cell);
        QFETCH(QString, type);
        // The stored value is pasted into the SQL as it stands, so each row's "stored" must be a
        // valid SQL literal.
        QVERIFY(home->dm().RunSQL("insert into T_employee (F_code, " + field + ") values ('Y001', " + stored + ")"));
        DataGrid grid;
        GridColumns columns = {GridColumn::forField("F_code", "档案编号"), GridColumn::forField(field, "值")};
        columns[1].displayFormat = format;
        grid.setColumns(columns);
        QVERIFY(grid.open(home->dm(), "select * from T_employee"));
        const QString path = out.filePath("kinds.xlsx");
        QString error;
        // Writes directly, with no dialog, and prints the returned error text when writing fails.
        QVERIFY2(writeGridWorkbook(*grid.model(), grid.columns(), "值", path, &error), qPrintable(error));
        const QJsonObject book = readWorkbook(path);
        // Row 1 is the single inserted row; index 1 is the value column under test.
        QCOMPARE(cells(book["values"].toArray()[1]), QStringList({"Y001", cell}));
        QCOMPARE(book["types"].toArray()[1].toArray()[1].toString(), type);
    }

    void cancelAndFailure() {
        ScriptedMessageService::Scope messages;
        DataGrid grid;
        fillGrid(grid);
        // An empty path from the dialog counts as cancelling: the export fails without showing a
        // message.
        messages->files.enqueue("");
        QVERIFY(!ExportGridToExcel(&grid, "报考记录"));
        QVERIFY(messages->messages.isEmpty());

        // The folder does not exist, so writing must fail.
        const QString missing = out.filePath("no such folder/报考记录.xlsx");
        messages->files.enqueue(missing);
        QVERIFY(!ExportGridToExcel(&grid, "报考记录"));
        // Exactly one message is recorded under texts_of(3), and it names the target in native
        // separators.
        QCOMPARE(messages->texts_of(3).size(), 1);
        QVERIFY(messages->last().contains(QDir::toNativeSeparators(missing)));
        QVERIFY(!QFile::exists(missing));
        // A failed write leaves neither the target nor its ".part" file behind.
        QVERIFY(!QFile::exists(missing + ".part"));
    }

    // An earlier export of the same name is replaced only by a complete file.
    void replacesAnEarlierFile() {
        ScriptedMessageService::Scope messages;
        DataGrid grid;
        fillGrid(grid);
        const QString path = out.filePath("again.xlsx");
        // A pre-existing file that is not a workbook must be overwritten by the complete export.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("not a workbook");
        old.close();
        QString error;
        // Sheet names Excel refuses are made acceptable instead of failing.
        QVERIFY(writeGridWorkbook(*grid.model(), grid.columns(), "a/b:c[1]", path, &error));
        const QJsonObject book = readWorkbook(path);
        // Each of '/', ':', '[' and ']' becomes '_', so "a/b:c[1]" turns into "a_b_c_1_".
        QCOMPARE(book["title"].toString(), QString("a_b_c_1_"));
        QCOMPARE(book["values"].toArray().size(), 4);
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestGridExport)
#include "tst_gridexport.moc"
