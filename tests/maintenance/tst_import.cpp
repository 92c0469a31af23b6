// The import without windows: the stored map, the value checks, duplicates,
// the one-transaction write with its clean-up, and velmor-tool's import command.
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextStream>

#include "ImportMapping.h"
#include "ImportPreview.h"
#include "ImportTool.h"
#include "ImportWriter.h"
#include "PortableSql.h"
#include "RefusedWrites.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "Workbook.h"
#include "WorkbookFixtures.h"

namespace {

// Result of one in-process run of the import tool: its exit code and the full text it wrote to
// standard output and standard error.
struct ToolRun {
    int code;
    QString out, err;
};

// Calls runImportTool directly rather than starting a process, so each test sees the tool's output
// as plain strings.
ToolRun importTool(const QStringList& args) {
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int code = runImportTool(args, outStream, errStream);
    // QTextStream buffers what it writes, so both streams are flushed before the strings are
    // copied; without this the returned text could be cut short.
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

// Returns the first result row's values, with the parameters bound by position; used for both
// single values and whole records.
QVariantList row(QSqlDatabase db, const QString& sql, const QVariantList& params = {}) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& p : params) q.addBindValue(p);
    // A failed query and a query with no rows both give an empty list, so value(0).toInt() on it
    // reads 0 rather than failing.
    if (!q.exec() || !q.next()) return {};
    QVariantList values;
    // A NULL reads as an invalid value, whatever the column's type.
    for (int i = 0; i < q.record().count(); ++i) values << (q.isNull(i) ? QVariant() : q.value(i));
    return values;
}

// The table name is pasted into the SQL, so callers pass only fixed names.
int count(QSqlDatabase db, const QString& table) {
    return row(db, QStringLiteral("select count(*) from ") + table).value(0).toInt();
}

// One string for the whole stored import map, used to prove an import leaves cfg_import unchanged;
// coalesce keeps a NULL F_Field from turning that row's whole concatenation into NULL.
QString mapSnapshot(QSqlDatabase db) {
    return joinedRows(db,
                      "select F_ID || F_tablename || F_iFlag || F_FieldName || S_Field || coalesce(F_Field, '<null>') "
                      "from cfg_import order by F_ID",
                      "|");
}

// Reads only the first sheet; a file that won't open or a sheet that won't read both give an empty
// Sheet, and the error text is dropped.
Sheet sheetOf(const QString& path) {
    QString error;
    std::unique_ptr<Workbook> book = Workbook::open(path, &error);
    if (!book) return {};
    return book->readSheet(0, &error).value_or(Sheet());
}

// The preview of the sheet with the stored map, its missing headings left empty.
std::optional<ImportPreview> previewOf(TestHome& home, const ImportTarget& target, const Sheet& sheet) {
    QList<MappedField> fields;
    // No preview when the stored map for the target's table can't be read.
    if (!ImportMapping::read(home.dm().database(), target.table, &fields)) return std::nullopt;
    ImportMapping::clearMissingHeadings(fields, sheet);
    QString error;
    std::optional<ImportPreview> preview = ImportPreview::prepare(home.dm().database(), target, fields, &error);
    // fill returns the first bad cell, if any, so a preview is handed back only when every cell
    // was accepted; a failed prepare passes through as nullopt.
    if (preview && preview->fill(sheet)) return std::nullopt;
    return preview;
}

}  // namespace

// Each test builds its own TestHome, so no database state carries from one test to the next; only
// the workbook fixtures are shared.
class TestImport : public QObject {
    Q_OBJECT

    WorkbookFixtures fixtures;

private Q_SLOTS:
    // The fixture workbooks are made once, before any test runs.
    void initTestCase() { QVERIFY(fixtures.make()); }

    // The rows come from addBothFormats with the base name trainees; the test reads their file
    // column.
    void traineesWithTheirCleanUp_data() { addBothFormats(QStringLiteral("trainees")); }
    void traineesWithTheirCleanUp() {
        QFETCH(QString, file);
        TestHome home;
        QSqlDatabase db = home.dm().database();
        // Taken before the import and compared at the end of the test.
        const QString map = mapSnapshot(db);
        // The tool's arguments are the home folder, the workbook path and --table with the
        // target's name.
        const ToolRun run = importTool({home.dir(), fixtures.path(file), "--table", "trainees"});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains(QStringLiteral("已导入 3 行")), qPrintable(run.out));
        // Stored headings the sheet lacks are named; its extra column is not imported.
        QVERIFY(run.out.contains(QStringLiteral("家庭住址")) && run.out.contains(QStringLiteral("日期项三")));
        // The sheet has a 身份证号 heading, so it must not be listed among the missing ones.
        QVERIFY(!run.out.contains(QStringLiteral("身份证号、")));
        // The empty sheet row came in with empty number and name and the clean-up removed it.
        QCOMPARE(count(db, "T_employee"), 3);
        // The clean-up is what sets F_mainID to the row's own id and F_useFlag to 0; all three
        // imported rows must carry both.
        QCOMPARE(row(db, "select count(*) from T_employee where F_mainID = F_ID and F_useFlag = 0").value(0).toInt(), 3);

        const QString columns = "F_name, F_SFZcode, F_BMdate, F_Sex, F_LXphone, F_SKprice, F_kemu1CJ, F_RQ1, F_JTaddress";
        const QString select = "select " + columns + " from T_employee where F_code = ?";
        // Only the first eight columns are compared here; F_JTaddress, the ninth, is checked for
        // NULL separately below.
        QCOMPARE(row(db, select, {"T001"}).mid(0, 8),
                 QVariantList({"张三", "110101199001011234", "2012-05-20", "男", "13800138000", 3000.0, 90,
                               "2012-06-01"}));
        // A field whose heading the sheet lacks is left without a value.
        QCOMPARE(row(db, "select count(*) from T_employee where F_code = 'T001' and F_JTaddress is null").value(0).toInt(),
                 1);
        // A numeric phone cell, a money text and a Chinese date text; empty number and date cells.
        const QVariantList second = row(db, select, {"T002"});
        QCOMPARE(second.mid(0, 6), QVariantList({"李四", "110101199202022345", "2012-05-21", "女", "13900139000", 3200.5}));
        // An empty score cell is stored as NULL.
        QVERIFY(second[6].isNull());
        // An empty date cell is stored as the same fixed value dateTexts expects for empty text.
        QCOMPARE(second[7].toString(), QStringLiteral("1900-08-14"));
        // Empty ID number and phone cells stay empty text, while the empty money cell becomes
        // NULL; the apostrophe in the name checks that quotes survive the write.
        QCOMPARE(row(db, select, {"T003"}).mid(0, 7),
                 QVariantList({"O'Brien", "", "2012-05-22", "男", "", QVariant(), 85}));
        // The import reads the stored map but must never write to it.
        QCOMPARE(mapSnapshot(db), map);
    }

    void staffAndVehicles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QVariantList>("first");
        QTest::addColumn<QVariantList>("second");
        const QString staff = "select F_name, F_sex, F_duty, F_birthday, F_LYdate, length(F_TCmem), F_flag from EmpList "
                              "order by F_code";
        // The sixth value is the length of F_TCmem, so 160 is a text of that length and 0 an empty
        // text, not a NULL.
        const QVariantList staff1{"周教练", "男", "教练员", "1975-03-08", "2010-09-01", 160, 0};
        const QVariantList staff2{"吴业务", "女", "业务员", "1980-12-01", "2011-02-14", 0, 0};
        const QString cars = "select F_code, F_name, F_ZaiZhong, F_ZuoWei, F_KaiShiLC, F_GRdate, F_GRprice, F_JSYemp, "
                             "F_flag from CarList order by F_code";
        const QVariantList car1{"京A12345", "捷达", 1.5, "5", 12000.0, "2010-06-30", 86000.0, "周教练", 0};
        // Empty number cells come back NULL, the empty date as the fixed date value and the empty
        // driver as empty text.
        const QVariantList car2{"京B54321", "桑塔纳", QVariant(), "5", QVariant(), "1900-08-14", QVariant(), "", 0};
        // Each table is tried with both the older and the newer workbook format.
        for (const char* ext : {"xls", "xlsx"}) {
            QTest::addRow("staff %s", ext) << QStringLiteral("staff.%1").arg(ext) << "staff" << staff << staff1 << staff2;
            QTest::addRow("vehicles %s", ext)
                << QStringLiteral("vehicles.%1").arg(ext) << "vehicles" << cars << car1 << car2;
        }
    }
    // Before importing, each table gets a row with a NULL F_flag, to show the clean-up touches
    // only the table being imported.
    void staffAndVehicles() {
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(QString, select);
        QFETCH(QVariantList, first);
        QFETCH(QVariantList, second);
        TestHome home;
        QSqlDatabase db = home.dm().database();
        // A stored row without its flag is what the clean-up sets.
        QVERIFY(QSqlQuery(db).exec("insert into EmpList (F_code, F_name, F_flag) values ('099', '老员工', null)"));
        QVERIFY(QSqlQuery(db).exec("insert into CarList (F_code, F_name, F_flag) values ('京Z0000', '旧车', null)"));
        // The tool is run with the table name from the data row.
        const ToolRun run = importTool({home.dir(), fixtures.path(file), "--table", table});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains(QStringLiteral("已导入 2 行")), qPrintable(run.out));
        QSqlQuery q(db);
        QVERIFY(q.exec(select));
        QVERIFY(q.next());
        // Ordered by F_code, the extra '099' row comes ahead of the staff file's rows; in CarList
        // '京Z0000' sorts after both imported cars, so no skip is needed there.
        if (table == u"staff") QVERIFY(q.next());  // the staff file's own 099 sorts first
        for (const QVariantList& expected : {first, second}) {
            for (int i = 0; i < expected.size(); ++i)
                QVERIFY2(q.value(i) == expected[i] || (expected[i].isNull() && q.value(i).isNull()),
                         qPrintable(QStringLiteral("%1: %2").arg(i).arg(q.value(i).toString())));
            // Moves to the next imported row for the next expected list.
            q.next();
        }
        // For the table just imported, its pre-inserted NULL-flag row has been given a flag; the
        // other table's row keeps its NULL.
        QCOMPARE(row(db, "select count(*) from EmpList where F_flag is null").value(0).toInt(), table == u"staff" ? 0 : 1);
        QCOMPARE(row(db, "select count(*) from CarList where F_flag is null").value(0).toInt(), table == u"staff" ? 1 : 0);
    }

    void badCellStopsNamingTheRow_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        for (const char* ext : {"xls", "xlsx"}) {
            QTest::addRow("date %s", ext) << QStringLiteral("bad-date.%1").arg(ext)
                                          << "字段“报名时间”出错，导入失败！\n第3行的“2012-13-45”不是有效的日期。";
            QTest::addRow("number %s", ext) << QStringLiteral("bad-number.%1").arg(ext)
                                            << "字段“收款金额”出错，导入失败！\n第3行的“三千”不是有效的数字。";
            // The name is 51 characters, one over the 50-character limit named in the message.
            QTest::addRow("long text %s", ext)
                << QStringLiteral("long-text.%1").arg(ext)
                << "字段“姓名”出错，导入失败！\n第3行的“" + QString(51, u'长') + "”超过50个字。";
        }
    }
    void badCellStopsNamingTheRow() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        TestHome home;
        QList<MappedField> fields;
        QVERIFY(ImportMapping::read(home.dm().database(), "T_employee", &fields));
        const Sheet sheet = sheetOf(fixtures.path(file));
        // Stored headings the sheet lacks are cleared before preparing, the same way previewOf
        // does it.
        ImportMapping::clearMissingHeadings(fields, sheet);
        QString error;
        std::optional<ImportPreview> preview =
            ImportPreview::prepare(home.dm().database(), ImportTarget::of(ImportTarget::Trainees), fields, &error);
        QVERIFY2(preview, qPrintable(error));
        // fill stops at the first bad cell and reports it.
        const std::optional<BadCell> bad = preview->fill(sheet);
        QVERIFY(bad);
        QCOMPARE(bad->message(), message);
        // The bad cell is on sheet row 3; row 1 holds the headings, so only the data row on sheet
        // row 2 is in the preview.
        QCOMPARE(preview->rowCount(), 1);  // the rows before it stay

        // The tool gets the same file; it must fail with exit code 1, print the same message and
        // write no row at all.
        const ToolRun run = importTool({home.dir(), fixtures.path(file), "--table", "trainees"});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(count(home.dm().database(), "T_employee"), 0);
    }

    void dateTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::newRow("dashes, short") << "2012-5-20" << "2012-05-20";
        QTest::newRow("slashes") << "2012/05/20" << "2012-05-20";
        QTest::newRow("dots") << "2012.5.2" << "2012-05-02";
        QTest::newRow("Chinese") << "2012年5月20日" << "2012-05-20";
        QTest::newRow("Chinese without 日") << "2012年5月20" << "2012-05-20";
        QTest::newRow("with a time") << "2012-05-20 08:30:00" << "2012-05-20";
        QTest::newRow("compact") << "20120520" << "2012-05-20";
        // A spreadsheet day number is accepted as a date.
        QTest::newRow("Excel date number") << "41049" << "2012-05-20";
        QTest::newRow("blanks around") << "  2012-5-20 " << "2012-05-20";
        // Empty text is not refused; it yields the fixed date value.
        QTest::newRow("empty is no date") << "" << "1900-08-14";
        QTest::newRow("month 13") << "2012-13-01" << "";
        QTest::newRow("30 February") << "2012-2-30" << "";
        QTest::newRow("words") << "明天" << "";
        // A bare 12 is refused even though 41049 is accepted as a day number.
        QTest::newRow("a small number") << "12" << "";
        // Day-first order is refused, not read as 2012-05-20.
        QTest::newRow("day first") << "20/05/2012" << "";
    }
    void dateTexts() {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QString reason;
        const std::optional<QVariant> value =
            ImportValues::storedValue({ImportValues::ColumnRule::Date, 0}, text, &reason);
        // A refused text yields no value, which is compared as an empty string against the empty
        // expected text.
        QCOMPARE(value ? value->toString() : QString(), stored);
        if (!value) QCOMPARE(reason, QStringLiteral("不是有效的日期"));
    }

    void numberTexts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("stored");  // invalid: refused
        // The column kind travels through the data table as an int and is cast back to
        // ColumnRule::Kind in the test.
        const int real = ImportValues::ColumnRule::Real, integer = ImportValues::ColumnRule::Integer;
        QTest::newRow("plain") << real << "3000" << QVariant(3000.0);
        QTest::newRow("fraction") << real << " 3200.5 " << QVariant(3200.5);
        QTest::newRow("thousands") << real << "1,234.50" << QVariant(1234.5);
        QTest::newRow("negative") << real << "-2" << QVariant(-2.0);
        // A valid but null QVariant: empty text is accepted and stored as NULL, unlike the invalid
        // QVariant() rows below, which mean refusal.
        QTest::newRow("empty is no value") << real << "" << QVariant(QMetaType(QMetaType::Int));
        QTest::newRow("bad grouping") << real << "1,2" << QVariant();
        QTest::newRow("words") << real << "三千" << QVariant();
        QTest::newRow("score") << integer << "85" << QVariant(qint64(85));
        QTest::newRow("score with .0") << integer << "85.0" << QVariant(qint64(85));
        // The integer kind takes 85.0 but refuses a real fraction.
        QTest::newRow("half a point") << integer << "85.5" << QVariant();
    }
    void numberTexts() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QVariant, stored);
        QString reason;
        const std::optional<QVariant> value =
            ImportValues::storedValue({ImportValues::ColumnRule::Kind(kind), 0}, text, &reason);
        // Whether a value comes back must match whether the expected value is valid; accepted
        // values are then checked for NULL or compared as doubles.
        QCOMPARE(value.has_value(), stored.isValid());
        if (!value) QVERIFY(!reason.isEmpty());
        else if (stored.isNull()) QVERIFY(value->isNull());
        else QCOMPARE(value->toDouble(), stored.toDouble());
    }

    void duplicatesHeldBackUntilChanged() {
        TestHome home;
        QSqlDatabase db = home.dm().database();
        // A stored row whose code the sheet repeats in another case, and whose empty ID number
        // must not count as a duplicate.
        QVERIFY(QSqlQuery(db).exec("insert into T_employee (F_code, F_name, F_SFZcode) values ('exist', '旧', '')"));
        const ImportTarget& target = ImportTarget::of(ImportTarget::Trainees);
        const Sheet sheet = sheetOf(fixtures.path("duplicates.xlsx"));
        std::optional<ImportPreview> preview = previewOf(home, target, sheet);
        QVERIFY(preview);
        // Every sheet row is kept in the preview; duplicates are marked as problems, not dropped.
        QCOMPARE(preview->rowCount(), 6);
        const QStringList problems = [&] {
            QStringList list;
            for (int r = 0; r < preview->rowCount(); ++r) list << preview->problem(r);
            return list;
        }();
        QCOMPARE(problems, QStringList({"档案编号在表中重复", "身份证号在表中重复", "档案编号在表中重复",
                                        "身份证号在表中重复", "档案编号已存在", ""}));

        // Nothing is written while any row repeats a number; each such row is named.
        ImportOutcome outcome = ImportWriter::write(db, target, *preview);
        // With any problem row the writer refuses the whole sheet and leaves the database
        // untouched.
        QVERIFY(!outcome.ok);
        // Five rows: each one with a non-empty problem; the sixth has none.
        QCOMPARE(outcome.duplicates.size(), 5);
        // Preview row 0 is sheet row 2, since row 1 holds the headings; the message ends with the
        // code in brackets.
        QCOMPARE(outcome.duplicates.first(), QStringLiteral("第2行：档案编号在表中重复（D001）"));
        // The sheet's EXIST counts as the stored 'exist'.
        QCOMPARE(outcome.duplicates.last(), QStringLiteral("第6行：档案编号已存在（EXIST）"));
        QCOMPARE(count(db, "T_employee"), 1);

        // Changing one of a pair clears both; removing a row clears its partner.
        QString reason;
        // Row 2 shared its code with row 0; giving it D003 clears the problem on both rows.
        QVERIFY(preview->setText(2, preview->codeColumn(), "D003", &reason));
        QVERIFY(preview->problem(0).isEmpty() && preview->problem(2).isEmpty());
        // The index 3 is given twice but only one row goes (6 to 5); it was row 1's ID-number
        // partner, so row 1 is cleared.
        preview->removeRows({3, 3});
        QVERIFY(preview->problem(1).isEmpty());
        QCOMPARE(preview->rowCount(), 5);
        // After the removal, the row that repeats the stored code has moved up to index 3.
        QCOMPARE(preview->problem(3), QStringLiteral("档案编号已存在"));
        // Once that row is gone, no problem remains and the write can go ahead.
        preview->removeRows({3});
        outcome = ImportWriter::write(db, target, *preview);
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        // Four rows are written: D001, D002, D003 and D006; 'exist' was already stored.
        QCOMPARE(outcome.written, 4);
        QCOMPARE(joinedRows(db, "select F_code from T_employee order by F_ID"), QString("exist,D001,D002,D003,D006"));
        // The stored row and one imported row both have an empty ID number, and neither was
        // reported as a duplicate.
        QCOMPARE(row(db, "select count(*) from T_employee where F_SFZcode = ''").value(0).toInt(), 2);

        // The tool refuses the whole sheet and lists the rows.
        const ToolRun run = importTool({home.dir(), fixtures.path("duplicates.xls"), "--table", "trainees"});
        // The database now holds D001 to D006 from the write above, so sheet row 2 repeats both a
        // stored code and a stored ID number.
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(QStringLiteral("第2行：档案编号已存在；身份证号已存在（D001）")), qPrintable(run.err));
        QVERIFY(run.err.contains(QStringLiteral("第7行：档案编号已存在（D006）")));
        QCOMPARE(count(db, "T_employee"), 5);
    }

    // The clean-up runs in the same transaction as the inserted rows, so when its update of
    // F_mainID is refused, the inserted rows go too.
    void failingCleanUpUndoesTheRows() {
        TestHome home;
        QSqlDatabase db = home.dm().database();
        // Makes any update of F_mainID in T_employee fail, which only the clean-up does here.
        QVERIFY(refuseWrites(db, {.table = "T_employee", .event = "update of F_mainID"}));
        const ToolRun run = importTool({home.dir(), fixtures.path("trainees.xlsx"), "--table", "trainees"});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains("refused"), qPrintable(run.err));
        QCOMPARE(count(db, "T_employee"), 0);
    }

    void clearedMapImportsNothing() {
        TestHome home;
        QList<MappedField> fields;
        QVERIFY(ImportMapping::read(home.dm().database(), "T_employee", &fields));
        // A new home stores 33 mapped fields for T_employee.
        QCOMPARE(fields.size(), 33);
        // With every heading cleared, no field takes a column from the sheet.
        for (MappedField& f : fields) f.heading.clear();
        QString error;
        std::optional<ImportPreview> preview = ImportPreview::prepare(
            home.dm().database(), ImportTarget::of(ImportTarget::Trainees), fields, &error);
        QVERIFY(preview);
        // No field reads a cell, so no cell can be bad, and fill yields no rows.
        QVERIFY(!preview->fill(sheetOf(fixtures.path("trainees.xlsx"))));
        QCOMPARE(preview->rowCount(), 0);
        const ImportOutcome outcome =
            ImportWriter::write(home.dm().database(), ImportTarget::of(ImportTarget::Trainees), *preview);
        // Writing an empty preview succeeds and writes nothing.
        QVERIFY(outcome.ok);
        QCOMPARE(outcome.written, 0);
        QCOMPARE(count(home.dm().database(), "T_employee"), 0);
    }

    void tenThousandRows() {
        TestHome home;
        const ToolRun run = importTool({home.dir(), fixtures.path("big.xlsx"), "--table", "trainees"});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QCOMPARE(count(home.dm().database(), "T_employee"), 10000);
        // The last of the 10000 rows, checked to show the whole sheet was written with its values
        // converted.
        QCOMPARE(row(home.dm().database(), "select F_BMdate, F_SKprice from T_employee where F_code = 'X09999'"),
                 QVariantList({"2014-09-26", 10999.0}));
    }

    void toolNamedSheet() {
        TestHome home;
        // A named sheet without rows imports nothing and still succeeds.
        ToolRun run = importTool({home.dir(), fixtures.path("trainees.xlsx"), "--table", "trainees", "--sheet", "空页"});
        QCOMPARE(run.code, 0);
        QVERIFY2(run.out.contains(QStringLiteral("已导入 0 行")), qPrintable(run.out));
        // Options may come in any order: here --sheet comes before --table.
        run = importTool({home.dir(), fixtures.path("trainees.xls"), "--sheet", "学员资料", "--table", "trainees"});
        QCOMPARE(run.code, 0);
        QCOMPARE(count(home.dm().database(), "T_employee"), 3);
    }

    // Every new home has the three sample workbooks, and each imports with every
    // stored heading found.
    void samplesMatchTheStoredMap_data() {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rows");
        QTest::newRow("staff") << "sample1.xls" << "staff" << "EmpList" << 3;
        QTest::newRow("vehicles") << "sample2.xls" << "vehicles" << "CarList" << 3;
        QTest::newRow("trainees") << "sample3.xls" << "trainees" << "T_employee" << 3;
    }
    void samplesMatchTheStoredMap() {
        QFETCH(QString, sample);
        QFETCH(QString, table);
        QFETCH(QString, name);
        QFETCH(int, rows);
        TestHome home;
        QVERIFY(QFileInfo(home.path(sample)).isFile());
        QList<MappedField> fields;
        QVERIFY(ImportMapping::read(home.dm().database(), name, &fields));
        const Sheet sheet = sheetOf(home.path(sample));
        // clearMissingHeadings returns the stored headings it could not find; for a sample it must
        // find them all.
        QCOMPARE(ImportMapping::clearMissingHeadings(fields, sheet), QStringList());
        // The sample has no heading beyond the stored ones, so each column maps to a field.
        QCOMPARE(sheet.headings.size(), fields.size());
        const ToolRun run = importTool({home.dir(), home.path(sample), "--table", table});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        // The tool's output never mentions fields left empty for a sample.
        QVERIFY(!run.out.contains(QStringLiteral("留空")));
        QCOMPARE(count(home.dm().database(), name), rows);
    }

    void toolRefusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("says");
        QTest::newRow("no arguments") << QStringList() << 2 << "用法";
        // Without --table the tool prints its usage and exits with 2; bad files and homes exit
        // with 1.
        QTest::newRow("no table") << QStringList({"HOME", "FILE"}) << 2 << "用法";
        QTest::newRow("unknown table") << QStringList({"HOME", "FILE", "--table", "payments"}) << 2 << "用法";
        QTest::newRow("unknown option") << QStringList({"HOME", "FILE", "--table", "staff", "--force"}) << 2 << "用法";
        QTest::newRow("home without database") << QStringList({"NOHOME", "trainees.xlsx", "--table", "trainees"}) << 1
                                               << "找不到数据库文件";
        QTest::newRow("missing workbook") << QStringList({"HOME", "nothing.xlsx", "--table", "trainees"}) << 1
                                          << "无法打开文件";
        QTest::newRow("no workbook") << QStringList({"HOME", "make_workbooks.py", "--table", "trainees"}) << 1
                                     << "不是Excel文件";
        QTest::newRow("unknown sheet") << QStringList({"HOME", "trainees.xlsx", "--table", "trainees", "--sheet", "学员"})
                                       << 1 << "没有工作表“学员”（有：学员资料、空页）";
    }
    void toolRefusals() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, says);
        TestHome home;
        // Placeholders become real paths: HOME the test home, NOHOME a folder inside it with no
        // database, make_workbooks.py the fixture script, and any other argument with a dot a
        // fixture workbook; options and FILE stay as written.
        for (QString& a : args) {
            if (a == u"HOME") a = home.dir();
            else if (a == u"NOHOME") a = home.path("elsewhere");
            else if (a == u"make_workbooks.py") a = QStringLiteral(WORKBOOK_FIXTURE_SCRIPT);
            else if (a.contains(u'.')) a = fixtures.path(a);
        }
        const ToolRun run = importTool(args);
        QCOMPARE(run.code, code);
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
        // Every refusal leaves T_employee empty.
        QCOMPARE(count(home.dm().database(), "T_employee"), 0);
    }
};

// Runs the tests with a core application and no windows.
QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
