/*
 * Qt Test suite that builds a Report from template text, bound row sources, named texts and
 * pictures, then calls render() and wraps the result in a ReportDocument to read its body text,
 * page layout or HTML, or to export it to PDF, HTML or xlsx. The tests pin down band repetition,
 * sums and counts, escaping, per-format value display, page numbering, template files, page setup
 * directives, sources read from a query, and every delivered template run on demo data. init
 * resets the current operator before each test, because money display reads the operator's money
 * format. The file-level warnings list is filled only while collectWarnings is installed as the
 * message handler in the delivered-template test.
 */
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "CurrentOperator.h"
#include "DataDm.h"
#include "Report.h"
#include "ReportDocument.h"
#include "ReportTemplates.h"
#include "ReportTestData.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"

using namespace ReportTestData;

namespace {

// Renders with no row limit and returns only the body document's text; the escaping test shows
// that a page-footer section does not appear in it, so exact comparisons see only the body.
QString bodyText(const Report& report) {
    return ReportDocument(report.render()).bodyDocument()->toPlainText();
}

// Three rows of source frxDM: the second has a name holding markup and an ampersand to prove
// escaping, plus the 1900-08-14 date; the third has nulls in every column after the name, so sums
// skip it while counts still include it.
ReportSource trainees() {
    return source("frxDM", {"F_code", "F_name", "F_BMdate", "F_SKprice", "F_useFlag", "F_SKflag"},
                  {{"Y202401001", "张三", "2024-01-05", 1200.5, 1, 0},
                   {"Y202401002", "<b>李四</b> & 子", "1900-08-14", 800.0, 0, 1},
                   {"Y202401003", "王五", QVariant(), QVariant(), QVariant(), QVariant()}});
}

// Warnings raised while a report is laid out or painted (a broken template, a font problem).
QStringList warnings;
// Keeps warning-level messages only, except ones mentioning propagateSizeHints; messages of every
// other type are dropped without being printed while this handler is installed.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && !text.contains(QLatin1String("propagateSizeHints"))) warnings << text;
}

}  // namespace

class TestReportRender : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function, so a money format set by one data row of the display-rules
    // test cannot carry over into later tests.
    void init() { setCurrentOperator(OperatorValues{}); }

    // Inside the band, {{row}} is the 1-based row number, and both a bare field and a
    // source-prefixed field read the band's row; after the band, frxDM.F_name reads the current
    // row, which here is the first.
    void bandRepeatsForEveryRowWithSumsAndCounts() {
        Report report;
        report.bind(trainees());
        report.setTemplateText(
            "<table>{{#frxDM}}<tr><td>{{row}}.</td><td>{{F_name}}</td><td>{{frxDM.F_code}}</td></tr>{{/frxDM}}</table>"
            "<p>合计 {{sum:frxDM.F_SKprice|0.00}} 共 {{count:frxDM}} 人 当前 {{frxDM.F_name}}</p>");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("band.pdf");
        // Cells are matched with \s+ because the extracted PDF text separates table cells with
        // whitespace rather than markup.
        QVERIFY(ReportDocument(report.render()).exportPdf(pdf));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QRegularExpression("1\\.\\s+张三\\s+Y202401001")), qPrintable(text));
        // The markup in the second name shows up literally in the PDF text, so it was printed as
        // text and not applied as bold.
        QVERIFY(text.contains(QRegularExpression("2\\.\\s+<b>李四</b> & 子\\s+Y202401002")));
        QVERIFY(text.contains(QRegularExpression("3\\.\\s+王五\\s+Y202401003")));
        // Rows print in source order.
        QVERIFY(text.indexOf("张三") < text.indexOf("李四") && text.indexOf("李四") < text.indexOf("王五"));
        QVERIFY(text.contains("合计 2000.50 共 3 人 当前 张三"));

        // The designer's live view of a long list stops the bands early, not the totals.
        const QString limited = ReportDocument(report.render(2)).bodyDocument()->toPlainText();
        QVERIFY(limited.contains("李四") && !limited.contains("王五"));
        // The totals still cover all three rows: 1200.5 + 800.0 with the null skipped gives
        // 2000.50 under the 0.00 format, and the count includes the null row, giving 3.
        QVERIFY(limited.contains("合计 2000.50 共 3 人"));
    }

    // Whether a template prints every row of a source decides what a window hands it.
    void templateTellsWhetherItPrintsEveryRow_data() {
        // A band, sum or count of frxMain counts as using every row even with spaces or a
        // different letter case inside the braces; current-row fields, another source's band,
        // names that only begin with frxMain, text outside braces and an empty template do not.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("everyRow");
        QTest::newRow("band") << "<table>{{#frxMain}}<tr><td>{{F_name}}</td></tr>{{/frxMain}}</table>" << true;
        QTest::newRow("band spaced, other case") << "{{ # FRXMAIN }}x{{/frxmain}}" << true;
        QTest::newRow("sum") << "合计 {{sum:frxMain.F_SKprice|money}}" << true;
        QTest::newRow("sum spaced") << "{{ Sum : frxMain .F_SKprice}}" << true;
        QTest::newRow("count") << "共 {{count:frxMain}} 条" << true;
        QTest::newRow("current row only") << "{{frxMain.F_name}} {{frxMain.F_code|date}}" << false;
        QTest::newRow("another source's band") << "{{#frxDetail1}}{{frxMain.F_name}}{{/frxDetail1}}" << false;
        QTest::newRow("longer name") << "{{#frxMainList}}{{/frxMainList}} {{count:frxMain2}}" << false;
        QTest::newRow("plain text") << "#frxMain count:frxMain" << false;
        QTest::newRow("empty") << "" << false;
    }
    void templateTellsWhetherItPrintsEveryRow() {
        QFETCH(QString, text);
        QFETCH(bool, everyRow);
        Report report;
        report.setTemplateText(text);
        QCOMPARE(report.usesEveryRow("frxMain"), everyRow);
    }

    // After clearData the sources and pictures are gone but the template and text objects remain.
    void clearedReportKeepsItsTemplateAndTexts() {
        Report report;
        report.setTemplateText("{{text:MemoDate}} {{count:frxDM}} {{picture:photo}}");
        report.setText("MemoDate", "今天");
        report.bind(trainees());
        report.setPicture("photo", "not empty");
        report.clearData();
        QVERIFY(report.sources().isEmpty());
        QVERIFY(report.picture("photo").isEmpty());
        // The text object still prints, the count of a source that is no longer bound prints 0,
        // and the empty picture leaves only the space before it.
        QCOMPARE(bodyText(report), QString("今天 0 "));
    }

    // Every token that names something absent is checked inside its own brackets, so each empty
    // result shows up as "[]".
    void missingObjectsAndUnboundSourcesPrintNothing() {
        Report report;
        report.bind(trainees());
        report.setText("MemoDate", "统计日期：自 启用系统 至 记帐最后一天");
        report.setTemplateText("[{{text:MemoDate}}][{{text:Memo3}}][{{#frxDD}}行{{F_name}}{{/frxDD}}]"
                               "[{{frxDD.F_name}}][{{frxDM.F_nothing}}][{{sum:frxDD.F_SKprice}}][{{count:frxDD}}]"
                               "[{{picture:photo}}][{{page}}]");
        // In order: the set text, unknown text Memo3 empty, unbound band nothing, unbound field
        // empty, unknown column empty, sum of the unbound source 0, count 0, unset picture empty,
        // and page empty in the body.
        QCOMPARE(bodyText(report), QString("[统计日期：自 启用系统 至 记帐最后一天][][][][][0][0][][]"));
    }

    // The field value carries a newline and a literal "{{F_name}}", so the test shows whether
    // substituted values are expanded again; the text object and school name carry markup and an
    // ampersand as well.
    void valuesAreEscapedNotInterpreted() {
        Report report;
        report.bind(source("frxDM", {"F_name", "F_memo1"}, {{"<b>", "一行\n二行 {{F_name}} \xee\x80\x80P"}}));
        report.setText("Memo1", "<i>x</i>");
        report.setSchoolName("A&B驾校");
        report.setTemplateText("{{#frxDM}}{{F_name}}|{{F_memo1}}{{/frxDM}}|{{text:Memo1}}|{{school}}"
                               "{{#pagefooter}}{{page}}{{/pagefooter}}");
        const RenderedReport rendered = report.render();
        // The raw tag must not survive in the HTML; it has to be escaped into entities.
        QVERIFY(!rendered.bodyHtml().contains("<b>"));
        // The newline inside the value survives, "{{F_name}}" stays literal, and the footer's page
        // number is absent because it is not part of the body.
        QCOMPARE(ReportDocument(rendered).bodyDocument()->toPlainText(),
                 QString("<b>|一行\n二行 {{F_name}} P|<i>x</i>|A&B驾校"));
    }

    // Each row binds one field of frxMain and renders it with an optional format after "|";
    // moneyFormat goes to the current operator, and field matters because some blanking rules
    // depend on the field name.
    void valuesFollowTheGridDisplayRules_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("moneyFormat");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("field");
        QTest::newRow("date") << QVariant("2024-03-09") << "date" << "" << "2024-03-09" << "F_x";
        QTest::newRow("stamp as date") << QVariant("2024-03-09 08:15:00") << "date" << "" << "2024-03-09" << "F_x";
        // Under the date format, both 1900-08-14 and 1901-08-13 print blank.
        QTest::newRow("no-date blank") << QVariant("1900-08-14") << "date" << "" << "" << "F_x";
        QTest::newRow("early date blank") << QVariant("1901-08-13") << "date" << "" << "" << "F_x";
        // Without a format, blanking follows the field: F_BMdate and F_birthday blank the no-date
        // value, while F_x keeps 1899-01-01 and 2023-12-31, and F_memo1 keeps a date followed by
        // text.
        QTest::newRow("no-date blank unformatted") << QVariant("1900-08-14") << "" << "" << "" << "F_BMdate";
        QTest::newRow("birthday no-date blank") << QVariant("1900-08-14") << "" << "" << "" << "F_birthday";
        QTest::newRow("old date in a memo kept") << QVariant("1900-08-14 转学") << "" << "" << "1900-08-14 转学"
                                                 << "F_memo1";
        QTest::newRow("date-like text kept") << QVariant("1899-01-01") << "" << "" << "1899-01-01" << "F_x";
        QTest::newRow("unformatted date kept") << QVariant("2023-12-31") << "" << "" << "2023-12-31" << "F_x";
        // yesno maps 1 to 是 and null to 否; check maps 1 to √; paystate maps 0, 1 and null to three
        // different labels.
        QTest::newRow("yes") << QVariant(1) << "yesno" << "" << "是" << "F_x";
        QTest::newRow("null is no") << QVariant() << "yesno" << "" << "否" << "F_x";
        QTest::newRow("check") << QVariant(1) << "check" << "" << "√" << "F_x";
        QTest::newRow("unpaid") << QVariant(0) << "paystate" << "" << "未付清" << "F_x";
        QTest::newRow("paid") << QVariant(1) << "paystate" << "" << "已付清" << "F_x";
        QTest::newRow("other state") << QVariant() << "paystate" << "" << "其  他" << "F_x";
        // money defaults to two decimals (1234.50); the operator format ￥,0.00 adds the symbol and
        // a thousands separator (￥1,234.50); null prints blank rather than 0.00.
        QTest::newRow("money default") << QVariant(1234.5) << "money" << "" << "1234.50" << "F_x";
        QTest::newRow("operator money") << QVariant(1234.5) << "money" << "￥,0.00" << "￥1,234.50" << "F_x";
        QTest::newRow("money blank when null") << QVariant() << "money" << "" << "" << "F_x";
        // A number pattern rounds 66.666 to 66.67, an unformatted 800.0 prints as 800, and spaces
        // around a format are trimmed, so " 0.0 " gives 3.0.
        QTest::newRow("number format") << QVariant(66.666) << "0.##" << "" << "66.67" << "F_x";
        QTest::newRow("plain real") << QVariant(800.0) << "" << "" << "800" << "F_x";
        QTest::newRow("text with pipe format spaces") << QVariant(3.0) << " 0.0 " << "" << "3.0" << "F_x";
    }

    void valuesFollowTheGridDisplayRules() {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, moneyFormat);
        QFETCH(QString, expected);
        QFETCH(QString, field);
        // The operator is set before the report is built and rendered, because money output takes
        // its format from the current operator.
        OperatorValues op;
        op.moneyFormat = moneyFormat;
        setCurrentOperator(op);
        Report report;
        report.bind(source("frxMain", {field}, {{value}}));
        const QString ref = "frxMain." + field;
        // The surrounding brackets make a blank result visible as "[]"; the pipe is added only
        // when a format is given.
        report.setTemplateText(format.isEmpty() ? "[{{" + ref + "}}]" : "[{{" + ref + "|" + format + "}}]");
        QCOMPARE(bodyText(report), "[" + expected + "]");
    }

    void fieldsOutsideABandReadTheCurrentRow() {
        Report report;
        // current is zero-based, so 2 makes the third row current; outside the band frxMain.f_NAME
        // reads that row despite the different case, while the band itself still walks every row
        // from the first.
        ReportSource s = trainees();
        s.name = "frxMain";
        s.current = 2;
        report.bind(s);
        report.setTemplateText("{{frxMain.f_NAME}}/{{#frxMain}}{{frxMain.F_code}},{{/frxMain}}");
        QCOMPARE(bodyText(report), QString("王五/Y202401001,Y202401002,Y202401003,"));
        // Binding again under the same name replaces the rows.
        report.bind(source("FRXMAIN", {"F_name"}, {{"赵六"}}));
        QCOMPARE(bodyText(report), QString("赵六/,"));
    }

    void pageNumbersCountEveryPageOfALongList() {
        QList<QVariantList> rows;
        // Names are zero-padded to three digits so that no name is a substring of another, which
        // lets the final check count each name exactly.
        for (int i = 1; i <= 150; ++i) rows << QVariantList{QString("学员%1").arg(i, 3, 10, QChar('0'))};
        Report report;
        report.bind(source("frxDM", {"F_name"}, rows));
        // The pageheader and pagefooter sections repeat on every page, where {{page}} and
        // {{pages}} give the current page number and the total.
        report.setTemplateText("{{#pageheader}}名单{{/pageheader}}{{#pagefooter}}<p>第 {{page}} 页 / 共 {{pages}} 页</p>"
                               "{{/pagefooter}}<table>{{#frxDM}}<tr><td>{{F_name}}</td></tr>{{/frxDM}}</table>");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("long.pdf");
        QVERIFY(ReportDocument(report.render()).exportPdf(pdf));
        // The extracted text separates pages with form feeds, so the split yields one entry per
        // printed page.
        const QStringList pages = pdfText(pdf).split(QChar('\f'), Qt::SkipEmptyParts);
        const int count = int(pages.size());
        QVERIFY2(count >= 3, qPrintable(QString::number(count)));
        for (int p = 0; p < count; ++p) {
            // Spaces are removed before matching because extraction may put spaces between the
            // glyphs; page p must read p+1 out of count.
            QVERIFY(pages[p].simplified().remove(' ').contains(QString("第%1页/共%2页").arg(p + 1).arg(count)));
            QVERIFY(pages[p].contains("名单"));
        }
        // No row is lost or printed twice across the page breaks.
        const QString all = pages.join('\n');
        for (int i = 1; i <= 150; ++i) QCOMPARE(all.count(QString("学员%1").arg(i, 3, 10, QChar('0'))), 1);
    }

    // A saved template loads back unchanged and records its file name; a failed load clears the
    // file name and leaves a template that prints nothing even with data bound, and the PDF export
    // still succeeds with no text in it.
    void templatesLoadAndMissingFileGivesAnEmptyReport() {
        QTemporaryDir dir;
        Report report;
        report.setTemplateText("<p>{{school}}</p>");
        QVERIFY(report.saveToFile(dir.filePath("t.vrpt")));
        QVERIFY(report.loadFromFile(dir.filePath("t.vrpt")));
        QCOMPARE(report.templateText(), QString("<p>{{school}}</p>"));
        QCOMPARE(report.fileName(), dir.filePath("t.vrpt"));

        QVERIFY(!report.loadFromFile(dir.filePath("missing.vrpt")));
        QVERIFY(report.fileName().isEmpty());
        report.bind(trainees());
        QCOMPARE(bodyText(report), QString());
        QTemporaryDir out;
        QVERIFY(ReportDocument(report.render()).exportPdf(out.filePath("empty.pdf")));
        QCOMPARE(pdfText(out.filePath("empty.pdf")).trimmed(), QString());
    }

    // With no directives the page is portrait with 10 mm margins; {{@landscape}} and {{@margins
    // 15}} switch the orientation and set all four margins to 15 mm, while the paper stays A4.
    void pageSetupDirectives() {
        Report report;
        QCOMPARE(ReportDocument(report.render()).pageLayout().orientation(), QPageLayout::Portrait);
        QCOMPARE(ReportDocument(report.render()).pageLayout().margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
        report.setTemplateText("{{@landscape}}{{@margins 15}}x");
        const QPageLayout layout = ReportDocument(report.render()).pageLayout();
        QCOMPARE(layout.orientation(), QPageLayout::Landscape);
        QCOMPARE(layout.pageSize().id(), QPageSize::A4);
        QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(15, 15, 15, 15));
    }

    // The query over T_employee returns 20 rows here; fromQuery must collect all of them even
    // though the query has already moved past its first rows.
    void sourcesFromQueriesLeavePicturesOut() {
        TestHome home(20);
        QVERIFY(home.ok());
        QSqlQuery q(home.dm().database());
        QVERIFY(home.dm().OpenSQL(q, "select * from T_employee order by F_code"));
        // Two next() calls leave the query partway through its result, as it would be in a window.
        QVERIFY(q.next() && q.next());  // a window's query already standing on a row
        const ReportSource s = ReportSource::fromQuery("frxMain", q);
        QCOMPARE(s.rows.size(), 20);
        // The image column is left out while the image path column is kept; the lower-case lookup
        // shows columnIndex ignores case.
        QCOMPARE(s.columnIndex("F_empImage"), -1);
        QVERIFY(s.columnIndex("f_imagepath") >= 0);
        // The first collected row equals the first F_code of a fresh query, so collection started
        // at the beginning and not at the query's position.
        QCOMPARE(s.value(0, "F_code").toString(),
                 home.dm().QueryText("select F_code from T_employee order by F_code"));
    }

    void exportsWriteHtmlAndWorkbook() {
        Report report;
        report.bind(trainees());
        // An 8x8 red PNG is stored as the photo picture and placed through
        // {{picture:photo|20x20}}.
        QImage photo(8, 8, QImage::Format_RGB32);
        photo.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        photo.save(&buffer, "PNG");
        report.setPicture("photo", png);
        report.setTemplateText("<h1>名单</h1>{{picture:photo|20x20}}<table>{{#frxDM}}<tr><td>{{F_code}}</td>"
                               "<td>{{F_name}}</td></tr>{{/frxDM}}</table>");
        const ReportDocument doc(report.render());
        QTemporaryDir dir;
        QVERIFY(doc.exportHtml(dir.filePath("r.html")));
        QFile html(dir.filePath("r.html"));
        QVERIFY(html.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(html.readAll());
        // HTML export escapes the markup name into entities and embeds the picture as a base64
        // data URI.
        QVERIFY(text.contains("&lt;b&gt;李四&lt;/b&gt; &amp; 子"));
        QVERIFY(text.contains("src=\"data:image/png;base64,"));

        QVERIFY(doc.exportXlsx(dir.filePath("r.xlsx")));
        // After a successful export no .part file is left next to the workbook.
        QVERIFY(!QFile::exists(dir.filePath("r.xlsx.part")));
        QProcess unzip;
        // unzip -p prints one archive member to standard output, here the workbook's shared
        // strings, so text cells can be checked without an xlsx reader.
        unzip.start("unzip", {"-p", dir.filePath("r.xlsx"), "xl/sharedStrings.xml"});
        QVERIFY(unzip.waitForFinished());
        const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
        for (const char* expected : {"名单", "Y202401003", "王五", "&lt;b&gt;李四&lt;/b&gt; &amp; 子"})
            QVERIFY2(strings.contains(QString::fromUtf8(expected)), expected);

        // A folder that cannot be written leaves no file behind and reports failure.
        QVERIFY(!doc.exportXlsx(dir.filePath("no/such/r.xlsx")));
        // PDF export into the same missing folder must also report failure.
        QVERIFY(!doc.exportPdf(dir.filePath("no/such/r.pdf")));
    }

    // Every delivered template, fed the columns its window hands over, renders
    // without a warning, without a left-over token and refers only to columns
    // that exist.
    void deliveredTemplatesRenderOnDemoData_data() {
        // base names a delivered template; sql produces the columns that template's window hands
        // over.
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("sql");
        // Trainee columns shared by the join queries, all taken from T_employee under the alias t.
        const QString trainee = "t.F_mainID,t.F_code,t.F_name,t.F_SFZcode,t.F_BMdate,t.F_JTaddress,t.F_BKcarType,"
                                "t.F_sex,t.F_ZKZdate,t.F_LXphone,t.F_JLemp,t.F_CPcode,t.F_SKdate,t.F_kemu1,t.F_ZK1,"
                                "t.F_7X3,t.F_kemu3,t.F_empName";
        QTest::newRow("trainee detail") << ReportTemplates::traineeDetail << "select * from T_employee order by F_code";
        QTest::newRow("trainee list") << ReportTemplates::traineeList << "select * from T_employee order by F_code";
        QTest::newRow("make-up list") << ReportTemplates::makeupList
                                      << "select " + trainee + ",bk.F_ID,bk.F_ItemName,bk.F_BKdate,bk.F_IFtg,bk.F_FZemp,"
                                         "bk.F_memo1,bk.F_editdate,bk.F_operName from t_BKrec as bk left join T_employee"
                                         " as t on t.F_mainID = bk.F_mainID order by bk.F_BKdate";
        QTest::newRow("make-up detail") << ReportTemplates::makeupDetail
                                        << "select " + trainee + ",bk.F_ID,bk.F_ItemName,bk.F_BKdate,bk.F_IFtg,"
                                           "bk.F_FZemp,bk.F_memo1,bk.F_editdate,bk.F_operName from T_employee as t "
                                           "left join t_BKrec as bk on t.F_mainID = bk.F_mainID order by bk.F_BKdate";
        // The payment record date is renamed sk_SKdate so that it does not clash with the
        // trainee's own t.F_SKdate.
        QTest::newRow("payment list") << ReportTemplates::paymentList
                                      << "select " + trainee + ",sk.F_ID,sk.F_SKdate as sk_SKdate,sk.F_SKemp,"
                                         "sk.F_SKprice,sk.F_memo1,sk.F_SHdate,sk.F_SHemp,sk.F_editDate,sk.F_operName "
                                         "from t_SKrec as sk left join T_employee as t on t.F_mainID = sk.F_mainID";
        // F_num is the whole number of days from now to the reminder date, taken from the
        // julianday difference.
        QTest::newRow("reminders") << ReportTemplates::reminderList
                                   << "select " + trainee + ",tx.F_awokeDate,tx.F_awokeTime,tx.F_caption,tx.F_memo1,"
                                      "cast(julianday(tx.F_awokeDate) - julianday('now') as integer) as F_num from "
                                      "T_employee as t join t_TXrec as tx on t.F_mainID = tx.F_mainID";
        QTest::newRow("staff") << ReportTemplates::staffList << "select * from EmpList";
        QTest::newRow("vehicles") << ReportTemplates::vehicleList << "select * from CarList";
        // One row per F_JLemp renamed to F_name, with counts, sums and rates built so that every
        // column the template names exists.
        QTest::newRow("combined statistics")
            << ReportTemplates::traineeTotals
            << "select F_JLemp as F_name, count(*) as F_XYnum, sum(F_useFlag) as F_TGnum, count(*) - sum(F_useFlag) as "
               "F_WGnum, 100.0 * sum(F_useFlag) / count(*) as F_TGrate, sum(F_kemu1) as F_KM1num, sum(F_kemu1) as "
               "F_KM1TGnum, 100.0 as F_KM1rate, sum(F_zk1) as F_ZKnum, sum(F_zk1) as F_ZKTGnum, 100.0 as F_ZKrate, "
               "sum(F_7x3) as F_7x3num, sum(F_7x3) as F_7x3TGnum, 100.0 as F_7x3rate, sum(F_kemu3) as F_KM3num, "
               "sum(F_kemu3) as F_KM3TGnum, 100.0 as F_KM3rate, 1 as F_flag from T_employee group by F_JLemp";
        QTest::newRow("subject statistics")
            << ReportTemplates::subjectDetail
            << "select F_JLemp as F_name, '科目一' as F_XMname, count(*) as F_XYnum, sum(F_kemu1) as F_TGnum, "
               "count(*) - sum(F_kemu1) as F_WGnum, 100.0 * sum(F_kemu1) / count(*) as F_TGrate, 1 as F_flag "
               "from T_employee group by F_JLemp";
        QTest::newRow("payment detail statistics")
            << ReportTemplates::paymentDetail
            << "select " + trainee + ",t.F_SKprice, coalesce(p.paid, 0) as F_YSprice, t.F_SKprice - coalesce(p.paid, 0)"
               " as F_YEprice from T_employee as t left join (select F_mainID, sum(F_SKprice) as paid from t_SKrec "
               "group by F_mainID) as p on p.F_mainID = t.F_mainID order by t.F_code";
        QTest::newRow("payment summary statistics")
            << ReportTemplates::paymentTotals
            << "select F_JLemp as F_name, sum(F_SKprice) as F_SKprice, sum(F_SKprice) / 2 as sk_price, "
               "sum(F_SKprice) / 2 as sk_YEprice from T_employee group by F_JLemp";
        QTest::newRow("chart") << ReportTemplates::statisticsChart
                               << "select F_BKcarType as F_name, count(*) as F_num from T_employee group by F_BKcarType";
    }

    // Runs each delivered template against a 200-row test home: the main source is frxMain for the
    // two trainee templates and frxDM for the others, and three detail sources each get five rows
    // of their record table.
    void deliveredTemplatesRenderOnDemoData() {
        QFETCH(QString, base);
        QFETCH(QString, sql);
        TestHome home(200);
        QVERIFY(home.ok());
        // The scope collects messages shown while it lives; the last check requires that none were
        // shown.
        ScriptedMessageService::Scope messages;
        Report report;
        QVERIFY2(report.loadFromFile(Report::templatePath(home.dm().home(), base)), qPrintable(base));
        const bool main = base == ReportTemplates::traineeDetail || base == ReportTemplates::traineeList;
        ReportSource rows = query(home.dm(), main ? "frxMain" : "frxDM", sql);
        QVERIFY(!rows.isEmpty());
        report.bind(rows);
        for (const char* detail : {"frxDetail1", "frxDetail2", "frxDetail3"}) {
            const QString table = QString(detail).endsWith('1') ? "t_BKrec" : QString(detail).endsWith('2') ? "t_SKrec" : "t_TXrec";
            report.bind(query(home.dm(), detail, "select * from " + table + " limit 5"));
        }
        report.setSchoolName("维尔摩驾校");
        // Each text object prints its own name in 〔〕 brackets, so its presence in the PDF can be
        // checked.
        for (const char* object : {"MemoDate", "Memo1", "Memo2", "Memo3", "memName", "memXMname", "memTotal"})
            report.setText(object, QString("〔%1〕").arg(object));

        // Every field the template names exists in the source it reads.
        static const QRegularExpression field("\\{\\{\\s*(?:(\\w+)\\.)?(\\w+)\\s*(?:\\|[^}]*)?\\}\\}");
        for (auto it = field.globalMatch(report.templateText()); it.hasNext();) {
            const auto m = it.next();
            const QString name = m.captured(2);
            // Built-in tokens are not columns of any source.
            if (QStringList{"row", "date", "school", "page", "pages"}.contains(name)) continue;
            // A prefixed field must exist in its named source; an unprefixed field is looked up in
            // the main source first and then accepted if any bound source has it, covering fields
            // inside detail bands.
            const ReportSource* s = report.source(m.captured(1).isEmpty() ? rows.name : m.captured(1));
            bool known = s && s->columnIndex(name) >= 0;
            if (!known && m.captured(1).isEmpty())
                for (const ReportSource& other : report.sources()) known = known || other.columnIndex(name) >= 0;
            QVERIFY2(known, qPrintable(base + ": " + m.captured(0)));
        }

        warnings.clear();
        // The handler is installed only around rendering and export, and it is restored before any
        // QVERIFY, because a failing check returns from the function and would otherwise leave
        // collectWarnings installed.
        const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
        const RenderedReport rendered = report.render();
        const QString pdf = home.path(base + ".pdf");
        const bool written = ReportDocument(rendered).exportPdf(pdf);
        qInstallMessageHandler(previous);
        QVERIFY(written);
        // When this environment variable names a folder, the PDF is copied there so it can be
        // inspected after the run.
        if (qEnvironmentVariableIsSet("VELMOR_KEEP_REPORTS"))
            QFile::copy(pdf, QDir(qEnvironmentVariable("VELMOR_KEEP_REPORTS")).filePath(base + ".pdf"));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
        // No token may be left unreplaced in either the body or the page header.
        QVERIFY(!rendered.bodyHtml().contains("{{") && !rendered.pageHeaderHtml.contains("{{"));

        const QString text = pdfText(pdf);
        QVERIFY2(text.contains("维尔摩驾校"), qPrintable(base));
        // The page footer must show page 1 of some total, and the print date must be today's date
        // in yyyy-MM-dd form.
        QVERIFY(text.contains(QRegularExpression("第\\s*1\\s*页\\s*/\\s*共\\s*\\d+\\s*页")));
        QVERIFY(text.contains(QString("打印日期：%1").arg(QDate::currentDate().toString("yyyy-MM-dd"))));
        const QString firstName = rows.value(0, "F_name").toString();
        if (!firstName.isEmpty()) QVERIFY2(text.contains(firstName), qPrintable(base + " " + firstName));
        // The vehicle list is left out of the F_code check.
        if (rows.columnIndex("F_code") >= 0 && base != ReportTemplates::vehicleList)
            QVERIFY(text.contains(rows.value(0, "F_code").toString()));
        if (report.templateText().contains("MemoDate")) QVERIFY(text.contains("〔MemoDate〕"));
        QVERIFY(messages->messages.isEmpty());
    }
};

// Creates the application and runs every private slot as a test; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReportRender)
#include "tst_reportrender.moc"
