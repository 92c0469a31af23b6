// The workbook readers on files written by other programs: openpyxl (.xlsx),
// xlwt (.xls) and a hand-made package; dates, numbers, empty cells, headings
// with blanks, a large sheet, and files that are no workbook or are damaged.
#include <QFile>
#include <QTest>

#include "CellText.h"
#include "Workbook.h"
#include "WorkbookFixtures.h"

namespace {

// Opens the workbook at path and reads its first sheet, sending both steps' failures through one
// error string. A failure is recorded with the path and that text, but the caller is not stopped:
// it goes on with a default Sheet, so its own checks run against empty headings and rows.
Sheet readFirst(const QString& path) {
    QString error;
    const std::unique_ptr<Workbook> book = Workbook::open(path, &error);
    if (!book) {
        QTest::qFail(qPrintable(path + QStringLiteral(": ") + error), __FILE__, __LINE__);
        return {};
    }
    std::optional<Sheet> sheet = book->readSheet(0, &error);
    if (!sheet) QTest::qFail(qPrintable(path + QStringLiteral(": ") + error), __FILE__, __LINE__);
    return sheet.value_or(Sheet());
}

}  // namespace

// Each private slot is one test, and those with a _data twin run once per data row. The files the
// tests open by name all come from fixtures, which initTestCase builds before any test runs.
class TestWorkbook : public QObject {
    Q_OBJECT

    WorkbookFixtures fixtures;

private Q_SLOTS:
    // A false result here fails initTestCase, and QtTest then skips every other test, since each
    // of them needs these files.
    void initTestCase() { QVERIFY(fixtures.make()); }

    // Every row names a file with the same table, stored in another format or date convention.
    // That is why one heading list and one expected table in cellsAsText serve all six rows.
    void cellsAsText_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx by openpyxl") << "mixed.xlsx";
        QTest::newRow("xls by xlwt") << "mixed.xls";
        QTest::newRow("xlsx, Chinese date format") << "chinese-date.xlsx";
        QTest::newRow("xlsx, 1904 dates") << "epoch1904.xlsx";
        QTest::newRow("xls, Chinese date format") << "chinese-date.xls";
        QTest::newRow("xls, 1904 dates") << "epoch1904.xls";
    }
    void cellsAsText() {
        QFETCH(QString, file);
        const Sheet sheet = readFirst(fixtures.path(file));
        QCOMPARE(sheet.headings, QStringList({"姓名", "报名时间", "金额", "电话", "备注"}));
        // The six rows count the data under the heading row, including the fully empty fourth row,
        // which stays in place as a row.
        QCOMPARE(sheet.rows.size(), 6);
        const QList<QStringList> expected = {
            {"张三", "2012-05-20", "1234.5", "13800138000", "会开车"},
            {"李四", "2012-05-21 08:30:00", "3000", "", ""},
            {"王五", "2012-5-20", "0.3", "010-6543210", ""},
            {"", "", "", "", ""},
            {"赵六", "2012年5月20日", "-2", "1e+20", "O'Brien \"引号\""},
            {"钱七", "2012/05/20", "7", "", "末行"},
        };
        // Compares through cell() one cell at a time rather than comparing rows whole, so the
        // length of each stored row is not checked here. The failure message gives the row, the
        // column and the text that was actually read.
        for (int r = 0; r < expected.size(); ++r)
            for (int c = 0; c < expected[r].size(); ++c)
                QVERIFY2(sheet.cell(r, c) == expected[r][c],
                         qPrintable(QStringLiteral("row %1 column %2: %3").arg(r).arg(c).arg(sheet.cell(r, c))));
    }

    void sheetsInWorkbookOrder_data() { addBothFormats(QStringLiteral("mixed")); }
    // Sheets are numbered from 0 in workbook order, so index 1 is the second sheet. That sheet's
    // only heading and its two data rows come back unchanged.
    void sheetsInWorkbookOrder() {
        QFETCH(QString, file);
        QString error;
        const std::unique_ptr<Workbook> book = Workbook::open(fixtures.path(file), &error);
        QVERIFY2(book, qPrintable(error));
        QCOMPARE(book->sheetNames(), QStringList({"学员", "第二页"}));
        const std::optional<Sheet> second = book->readSheet(1, &error);
        QVERIFY(second);
        QCOMPARE(second->name, QStringLiteral("第二页"));
        QCOMPARE(second->headings, QStringList({"编号"}));
        QCOMPARE(second->rows, QList<QStringList>({{"A1"}, {"A2"}}));
        // Index 2 is one past the last of the two sheets, and readSheet must answer with an empty
        // optional.
        QVERIFY(!book->readSheet(2, &error));
    }

    void headingsTrimmedAndBlankOnesNamed_data() { addBothFormats(QStringLiteral("headings")); }
    // Headings lose their outer blanks, and a blank heading is named F plus its 1-based column
    // number, so column 1 becomes F2. columnOf matches after trimming and without regard to case:
    // " 姓名" finds 0, "f2" finds 1, and an absent name gives -1.
    void headingsTrimmedAndBlankOnesNamed() {
        QFETCH(QString, file);
        const Sheet sheet = readFirst(fixtures.path(file));
        QCOMPARE(sheet.headings, QStringList({"姓名", "F2", "档案编号", "多余的列"}));
        QCOMPARE(sheet.columnOf(QStringLiteral(" 姓名")), 0);
        QCOMPARE(sheet.columnOf(QStringLiteral("f2")), 1);
        QCOMPARE(sheet.columnOf(QStringLiteral("性别")), -1);
        // The empty rows formatting left below the data are no rows.
        QCOMPARE(sheet.rows, QList<QStringList>({{"张三", "无标题的值", "A001", "x"}}));
    }

    // The sheet name is read from the package, and the blank third heading is named F3 by the same
    // rule as F2. Rows 1 and 2 stay as empty lists between filled rows, and cell (3,1) holds the
    // text given for the formula.
    void handMadePackage() {
        const Sheet sheet = readFirst(fixtures.path(QStringLiteral("inline.xlsx")));
        QCOMPARE(sheet.name, QStringLiteral("手工"));
        QCOMPARE(sheet.headings, QStringList({"姓名", "档案编号", "F3"}));
        QCOMPARE(sheet.rows.size(), 4);
        QCOMPARE(sheet.rows[0], QStringList({"孙八", "42", "TRUE"}));
        QVERIFY(sheet.rows[1].isEmpty() && sheet.rows[2].isEmpty());
        QCOMPARE(sheet.cell(3, 1), QStringLiteral("公式结果"));
    }

    // .xls files written record by record, for what xlwt does not write.
    void handMadeXls_data() {
        // Each row names a file that holds exactly one sheet, with its name, its headings and its
        // rows. Expected rows stop at their last filled cell: the third cell-kinds row has five
        // cells with an empty one inside, and the last row has one.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QList<QStringList>>("rows");
        // One string's pieces lie in several records, and the reader must join them into the four
        // texts below.
        QTest::newRow("shared strings cut across CONTINUE records")
            << "continued-strings.xls" << "Sheet1" << QStringList({"内容"})
            << QList<QStringList>({{"ABCDEFGH中文姓名"}, {"张三abc"}, {"带注音"}, {"之后"}});
        QTest::newRow("RK and MULRK numbers, formula results, booleans, errors")
            << "cell-kinds.xls" << "Sheet1" << QStringList({"整数", "百分之一", "负数", "小数", "公式", "日期"})
            << QList<QStringList>({{"42", "123.45", "-7", "1.5", "3.25", "2012-05-20"},
                                   {"-1000", "0.005", "-2.25", "1e+20", "合计", "2012-05-20 12:00:00"},
                                   {"1", "#DIV/0!", "", "0", "#N/A"},
                                   {"末行"}});
        QTest::newRow("East Asian built-in date formats and the workbook's own")
            << "east-asian-dates.xls" << "Sheet1" << QStringList({"格式31", "格式57", "格式14", "自定义", "时间", "金额"})
            << QList<QStringList>({{"2012-05-20", "2012-05-20", "2012-05-20", "2012-05-20", "18:00:00", "1234.5"}});
        QTest::newRow("Excel 95, GBK texts")
            << "excel95-gbk.xls" << "学员资料" << QStringList({"Name", "Date", "Amount", "Formula"})
            << QList<QStringList>({{"张三", "2012-05-20", "3000", "王五"}});
        QTest::newRow("Excel 95, Western texts")
            << "excel95-1252.xls" << "Schüler" << QStringList({"Name", "Date", "Amount", "Formula"})
            << QList<QStringList>({{"Müller", "2012-05-20", "3000", "Café"}});
        // These three rows differ only in how the compound file is laid out, so they share one
        // single-cell table.
        const QList<QStringList> one = {{"张三"}};
        QTest::newRow("small workbook in the mini stream") << "mini-stream.xls" << "学员" << QStringList({"姓名"}) << one;
        QTest::newRow("4 KiB sectors") << "big-sectors.xls" << "学员" << QStringList({"姓名"}) << one;
        QTest::newRow("allocation table listed past the header")
            << "table-list-sectors.xls" << "学员" << QStringList({"姓名"}) << one;
        QTest::newRow("chart sheet and embedded chart left out")
            << "embedded-chart.xls" << "数据" << QStringList({"编号"}) << QList<QStringList>({{"A1"}, {"A2"}});
    }
    // sheetNames must list the one name and nothing else, and headings and rows are compared
    // whole. Extra or missing trailing cells therefore fail here.
    void handMadeXls() {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QStringList, headings);
        QFETCH(QList<QStringList>, rows);
        QString error;
        const std::unique_ptr<Workbook> book = Workbook::open(fixtures.path(file), &error);
        QVERIFY2(book, qPrintable(error));
        QCOMPARE(book->sheetNames(), QStringList({name}));
        const std::optional<Sheet> sheet = book->readSheet(0, &error);
        QVERIFY2(sheet, qPrintable(error));
        QCOMPARE(sheet->name, name);
        QCOMPARE(sheet->headings, headings);
        QCOMPARE(sheet->rows, rows);
    }

    void tenThousandRows_data() { addBothFormats(QStringLiteral("big")); }
    // Only the ends are checked. The last date is 999 days after 2012-01-01, and 10999 is 1000 +
    // 9999.
    void tenThousandRows() {
        QFETCH(QString, file);
        const Sheet sheet = readFirst(fixtures.path(file));
        QCOMPARE(sheet.rows.size(), 10000);
        QCOMPARE(sheet.rows.first(), QStringList({"X00000", "学员0", "2012-01-01", "1000"}));
        QCOMPARE(sheet.rows.last(), QStringList({"X09999", "学员9999", "2014-09-26", "10999"}));
    }

    // Each row pairs raw bytes with text that the error message must contain. The two cut-in-half
    // rows reuse the mixed fixtures, so both must already exist when this data function runs.
    void refusesWhatIsNoWorkbook_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QFile xlsx(fixtures.path(QStringLiteral("mixed.xlsx")));
        QFile xls(fixtures.path(QStringLiteral("mixed.xls")));
        QVERIFY(xlsx.open(QIODevice::ReadOnly) && xls.open(QIODevice::ReadOnly));
        const QByteArray xlsxBytes = xlsx.readAll(), xlsBytes = xls.readAll();
        QTest::newRow("empty file") << QByteArray() << "不是Excel文件";
        QTest::newRow("text") << QByteArray("姓名,电话\n张三,1\n") << "不是Excel文件";
        QTest::newRow("xlsx cut in half") << xlsxBytes.left(xlsxBytes.size() / 2) << "已损坏";
        QTest::newRow("xls cut in half") << xlsBytes.left(xlsBytes.size() / 2) << "已损坏";
        // The four bytes are the zip local-file signature, so the file passes a first look at its
        // format. The 200 zero bytes behind the signature hold no workbook.
        QTest::newRow("zip without workbook") << QByteArray("PK\x03\x04", 4) + QByteArray(200, '\0') << "已损坏";
        const auto fixture = [this](const char* name) {
            QFile file(fixtures.path(QString::fromLatin1(name)));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QTest::newRow("xls with a password") << fixture("password.xls") << "Excel文件有密码保护，请先在Excel中取消密码";
        QTest::newRow("xlsx with a password") << fixture("encrypted.xlsx") << "Excel文件有密码保护";
        QTest::newRow("allocation chain loops") << fixture("fat-loop.xls") << "已损坏";
        QTest::newRow("mini stream chain loops") << fixture("mini-loop.xls") << "已损坏";
        QTest::newRow("sheet offset misses its BOF") << fixture("misplaced-sheet.xls") << "已损坏";
        QTest::newRow("Excel 4 file") << fixture("excel4.xls") << "不支持此旧版Excel文件格式";
    }
    // Every row overwrites refused.xls through Truncate, so nothing carries over from an earlier
    // row. Either Workbook::open or readSheet may refuse; with ||, readSheet runs only when open
    // succeeded, and both write to the same error string.
    void refusesWhatIsNoWorkbook() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = fixtures.path(QStringLiteral("refused.xls"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QString error;
        const std::unique_ptr<Workbook> book = Workbook::open(path, &error);
        // A damaged sheet part may only show when the sheet is read.
        const bool refused = !book || !book->readSheet(0, &error);
        QVERIFY(refused);
        // The check looks for the reason as a piece of the message, so the message may say more
        // around it.
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    // A path with no file behind it must be refused at open, with the cannot-open text in error.
    void missingFile() {
        QString error;
        QVERIFY(!Workbook::open(fixtures.path(QStringLiteral("nowhere.xls")), &error));
        QVERIFY2(error.contains(QStringLiteral("无法打开")), qPrintable(error));
    }

    // renamed.xls holds .xlsx bytes under an .xls name, and its first cell still reads back.
    // QFile::copy does not overwrite, so renamed.xls must not exist before the test.
    void contentDecidesTheFormat() {
        const QString renamed = fixtures.path(QStringLiteral("renamed.xls"));
        QVERIFY(QFile::copy(fixtures.path(QStringLiteral("mixed.xlsx")), renamed));
        QCOMPARE(readFirst(renamed).cell(0, 0), QStringLiteral("张三"));
    }

    // The 1900 system counts 1900-01-01 as serial 1 and keeps a nonexistent 1900-02-29 at 60,
    // which gives empty text. Serial 61 is therefore 1900-03-01.
    void serialDates_data() {
        QTest::addColumn<double>("serial");
        QTest::addColumn<bool>("epoch1904");
        QTest::addColumn<QString>("text");
        QTest::newRow("first day") << 1.0 << false << "1900-01-01";
        QTest::newRow("before the leap day that never was") << 59.0 << false << "1900-02-28";
        QTest::newRow("the leap day that never was") << 60.0 << false << "";
        QTest::newRow("after it") << 61.0 << false << "1900-03-01";
        QTest::newRow("2012-05-20") << 41049.0 << false << "2012-05-20";
        // A fraction of .75 is 18 hours of the day.
        QTest::newRow("with a time") << 41049.75 << false << "2012-05-20 18:00:00";
        // 86399.9 seconds round to 86400, so the time becomes midnight of the next day and is left
        // off the text.
        QTest::newRow("a second before midnight rounds up") << 41049.0 + 86399.9 / 86400 << false << "2012-05-21";
        QTest::newRow("time alone") << 0.5 << false << "12:00:00";
        // The 1904 system counts from 1462 days later, and 41049 − 1462 = 39587 gives the same
        // day.
        QTest::newRow("1904 system") << 39587.0 << true << "2012-05-20";
        QTest::newRow("negative") << -1.0 << false << "";
        // Serial 3e6 lies past 9999-12-31, which is 2958465 in the 1900 system, so dateCell gives
        // empty text.
        QTest::newRow("after 9999") << 3e6 << false << "";
    }
    void serialDates() {
        QFETCH(double, serial);
        QFETCH(bool, epoch1904);
        QFETCH(QString, text);
        QCOMPARE(CellText::dateCell(serial, epoch1904), text);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
