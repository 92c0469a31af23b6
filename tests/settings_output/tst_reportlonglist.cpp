#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "DeliveredFiles.h"
#include "Report.h"
#include "ReportCells.h"
#include "ReportDocument.h"
#include "ReportTablePages.h"
#include "ReportTemplates.h"
#include "ReportTestData.h"

using namespace ReportTestData;

namespace {

QString code(int i) { return QString("Y%1").arg(i, 6, 10, QChar('0')); }

// A list like the delivered ones: a title, a column header in <thead>, a
// total row and a count after the rows, page header and footer.
Report longList(int rows, const QString& rowMarkup) {
    QList<QVariantList> data;
    for (int i = 1; i <= rows; ++i) {
        // Every 50th trainee has a long note that wraps onto several lines.
        const QString note = i % 50 == 0 ? QString("补考安排：%1 ").arg(i).repeated(12) : QString("备注%1").arg(i);
        data << QVariantList{code(i), QString("学员%1").arg(i), note, 100.0};
    }
    Report report;
    report.bind(source("frxDM", {"F_code", "F_name", "F_memo1", "F_SKprice"}, data));
    report.setSchoolName("维尔摩驾校");
    report.setTemplateText(
        "{{@landscape}}<style>body { font-family: 'WenQuanYi Micro Hei'; } table.grid { border-width: 0.5px; border-style: solid; border-color: #7f8c9b; }"
        "td.n { text-align: right; }</style>"
        "{{#pageheader}}<p>{{school}}</p>{{/pageheader}}"
        "{{#pagefooter}}<p align=\"center\">第 {{page}} 页 / 共 {{pages}} 页</p>{{/pagefooter}}"
        "<h1>学员名单</h1><table class=\"grid\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">"
        "<thead><tr><th>序号</th><th>档案编号</th><th>姓名</th><th>备注</th><th>收款金额</th></tr></thead>"
        "{{#frxDM}}" + rowMarkup + "\n{{/frxDM}}"
        "<tr><td>合计</td><td></td><td></td><td></td><td class=\"n\">{{sum:frxDM.F_SKprice|0.00}}</td></tr></table>"
        "<p>共 {{count:frxDM}} 条</p>");
    return report;
}

// Trainees as the main list hands them to its report; every 37th has a coach
// name too long for its column, so that cells wrap.
ReportSource traineeRows(int count) {
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows << QVariantList{code(i), i % 11 == 0 ? QString("司马相如%1").arg(i) : QString("学员%1").arg(i), i % 2 ? "男" : "女",
                             QString("44030019900101%1").arg(i % 10000, 4, 10, QChar('0')),
                             QString("2024-%1-%2").arg(1 + i % 12, 2, 10, QChar('0')).arg(1 + i % 28, 2, 10, QChar('0')), "C1",
                             QString("138%1").arg(i, 8, 10, QChar('0')),
                             i % 37 == 0 ? QString("欧阳教练员第%1号长名字教练").arg(i) : QString("教练%1").arg(i % 9),
                             QString("粤B%1学").arg(i % 1000), "业务员甲", 3000.0 + i, i % 3, i % 2, i % 3 == 0, 0, 0, 0};
    return source("frxMain",
                  {"F_code", "F_name", "F_Sex", "F_SFZcode", "F_BMdate", "F_BKcarType", "F_LXphone", "F_JLemp", "F_CPcode",
                   "F_empName", "F_SKprice", "F_SKflag", "F_kemu1", "F_zk1", "F_7x3", "F_kemu3", "F_useFlag"},
                  rows);
}

const QString plainRow = "<tr><td>{{row}}</td><td>{{F_code}}</td><td>{{F_name}}</td><td>{{F_memo1}}</td>"
                         "<td class=\"n\">{{F_SKprice|0.00}}</td></tr>";

}  // namespace

class TestReportLongList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every row once, in order, never split; the column header and the page
    // numbers on every page; the totals after the last row.
    void everyRowOnceWithHeaderOnEveryPage_data() {
        QTest::addColumn<QString>("rowMarkup");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("shaded");
        QTest::newRow("paged row by row") << plainRow << 3000 << false;
        // Markup inside the cells is left to Qt's own paging of the whole table.
        QTest::newRow("paged as one document")
            << "<tr><td>{{row}}</td><td>{{F_code}}</td><td><b>{{F_name}}</b></td><td>{{F_memo1}}</td>"
               "<td class=\"n\">{{F_SKprice|0.00}}</td></tr>"
            << 400 << false;
        QTest::newRow("shaded rows paged as one document")
            << "<tr><td style=\"background-color: #eeeeee\">{{row}}</td><td>{{F_code}}</td><td>{{F_name}}</td>"
               "<td>{{F_memo1}}</td><td class=\"n\">{{F_SKprice|0.00}}</td></tr>"
            << 400 << true;
    }

    void everyRowOnceWithHeaderOnEveryPage() {
        QFETCH(QString, rowMarkup);
        QFETCH(int, rows);
        QFETCH(bool, shaded);
        const Report report = longList(rows, rowMarkup);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("long.pdf");
        QVERIFY(ReportDocument(report.render()).exportPdf(pdf));
        if (qEnvironmentVariableIsSet("VELMOR_KEEP_REPORTS"))
            QFile::copy(pdf, QDir(qEnvironmentVariable("VELMOR_KEEP_REPORTS")).filePath(QTest::currentDataTag() + QString(".pdf")));

        const QStringList pages = pdfText(pdf).split(QChar('\f'), Qt::SkipEmptyParts);
        const int count = int(pages.size());
        QVERIFY2(count > 10, qPrintable(QString::number(count)));
        static const QRegularExpression codes("Y\\d{6}");
        int next = 1;
        for (int p = 0; p < count; ++p) {
            const QString page = pages[p];
            QVERIFY2(page.simplified().remove(' ').contains(QString("第%1页/共%2页").arg(p + 1).arg(count)),
                     qPrintable(QString::number(p + 1)));
            QVERIFY(page.contains("维尔摩驾校"));
            QVERIFY2(page.contains(QRegularExpression("序号\\s+档案编号\\s+姓名\\s+备注\\s+收款金额")),
                     qPrintable(QString("no column header on page %1").arg(p + 1)));
            QCOMPARE(page.contains("学员名单"), p == 0);
            // Rows continue in order from page to page: none lost, none twice.
            for (auto it = codes.globalMatch(page); it.hasNext();) QCOMPARE(it.next().captured(0), code(next++));
        }
        QCOMPARE(next, rows + 1);
        // The rows print in the template's font, not a fallback one.
        QProcess fonts;
        fonts.start("pdffonts", {pdf});
        QVERIFY(fonts.waitForFinished());
        const QStringList lines = QString::fromUtf8(fonts.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!lines.isEmpty());
        for (const QString& line : lines) QVERIFY2(line.startsWith("WenQuanYiMicroHei"), qPrintable(line));
        // A wrapped note stays whole on the page that shows its row.
        for (int p = 0; p < count; ++p)
            if (pages[p].contains(code(50))) QCOMPARE(pages[p].count(QRegularExpression("：50(?!\\d)")), 12);
        if (shaded) {
            // The shading is printed: plenty of exactly its grey on the first page.
            QProcess::execute("pdftoppm", {"-r", "30", "-f", "1", "-l", "1", "-aa", "no", "-aaVector", "no",
                                           "-singlefile", "-png", pdf, dir.filePath("page")});
            const QImage image(dir.filePath("page.png"));
            QVERIFY(!image.isNull());
            int grey = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) grey += image.pixel(x, y) == qRgb(0xee, 0xee, 0xee);
            QVERIFY2(grey > 200, qPrintable(QString::number(grey)));
        }
        const QString last = pages.last().simplified();
        QVERIFY2(last.contains(QString("合计 %1.00").arg(rows * 100)), qPrintable(last));
        QVERIFY(last.contains(QString("共 %1 条").arg(rows)));
    }

    // The delivered trainee list on a few hundred rows breaks its pages where
    // it did when every row was rendered and kept before the pages were laid
    // out (those first rows of the pages were read off that version's PDF).
    void deliveredListPagesAsBefore() {
        Report list;
        QVERIFY(list.loadFromFile(DeliveredFiles::path("Qr/") + ReportTemplates::traineeList + Report::templateExtension()));
        list.bind(traineeRows(450));
        list.setSchoolName("维尔摩驾校");
        list.setPrintDate(QDate(2024, 5, 6));
        const RenderedReport rendered = list.render();
        QVERIFY(ReportTablePages::create(rendered));
        QTemporaryDir dir;
        QVERIFY(ReportDocument(rendered).exportPdf(dir.filePath("list.pdf")));
        const QStringList pages = pdfText(dir.filePath("list.pdf")).split(QChar('\f'), Qt::SkipEmptyParts);
        const QList<int> firstRows = {1, 33, 66, 99, 132, 165, 198, 231, 264, 297, 331, 364, 397, 430};
        QCOMPARE(pages.size(), firstRows.size());
        static const QRegularExpression codes("Y\\d{6}");
        int next = 1;
        for (int p = 0; p < pages.size(); ++p) {
            const auto first = codes.match(pages[p]);
            QVERIFY(first.hasMatch());
            QCOMPARE(first.captured(0), code(firstRows[p]));
            for (auto it = codes.globalMatch(pages[p]); it.hasNext();) QCOMPARE(it.next().captured(0), code(next++));
        }
        QCOMPARE(next, 451);
        QVERIFY(pages.last().contains("共 450 条"));
    }

    // The workbook and HTML of a long list, its rows read one by one, are
    // those of the whole table read at once.
    void longListExportsAsTheWholeTable() {
        const int rows = 420;
        const RenderedReport byRow = longList(rows, plainRow).render();
        const RenderedReport whole = longList(rows, plainRow + "{{@landscape}}").render();
        QVERIFY(ReportTablePages::create(byRow));
        QVERIFY(!ReportTablePages::create(whole));
        QTemporaryDir dir;
        QJsonArray sheets[2];
        QByteArray html[2];
        for (int i = 0; i < 2; ++i) {
            const ReportDocument document(i == 0 ? byRow : whole);
            const QString base = dir.filePath(QString::number(i));
            QVERIFY(document.exportXlsx(base + ".xlsx"));
            sheets[i] = workbookValues(base + ".xlsx");
            QVERIFY(document.exportHtml(base + ".html"));
            QFile file(base + ".html");
            QVERIFY(file.open(QIODevice::ReadOnly));
            html[i] = file.readAll();
        }
        QCOMPARE(sheets[0].size(), rows + 4);  // title, column titles, the rows, total, count
        QCOMPARE(sheets[0][rows + 1].toArray()[1].toString(), code(rows));
        QCOMPARE(sheets[0], sheets[1]);
        QVERIFY(html[0].contains(code(rows).toUtf8()));
        QCOMPARE(html[0], html[1]);
    }

    // A row's cells read straight from its values are the cells its markup
    // gives: values with blanks, line breaks and markup characters, around
    // text of the template's own.
    void cellsFromValuesAsFromMarkup() {
        const QStringList values = {"", "plain", "  lead and trail  ", "two  spaces", "three   spaces", "tab\there",
                                    "line\nbreak", "trail \n lead", "<b>&\"x\"</b>", "&amp;", "全角　空格",
                                    QString("no-break") + QChar(0xA0) + "space", QString("a") + QChar(0xE000) + "b",
                                    QString("a ") + QChar(0xE000) + " b", "\n\nstart", "end\n", "1900-08-14"};
        QList<QVariantList> data;
        for (const QString& v : values) data << QVariantList{v};
        Report report;
        report.bind(source("frxDM", {"F_memo1"}, data));
        report.setTemplateText("<table><tr><th>x</th></tr>{{#frxDM}}<tr><td> 前 {{F_memo1}} 后 </td><td>{{row}}</td>"
                               "<td>&lt;{{F_memo1}}&gt;<br> {{F_memo1}}&nbsp;</td><td>{{F_memo1}}</td></tr>{{/frxDM}}</table>");
        const RenderedReport rendered = report.render();
        QCOMPARE(rendered.bodyRows.size(), 1);
        const RenderedRows& rows = *rendered.bodyRows.first();
        QCOMPARE(rows.count(), int(values.size()));
        for (int r = 0; r < rows.count(); ++r) {
            QStringList direct, parsed;
            QVERIFY(rows.cells(r, &direct));
            QVERIFY(ReportCells::parseRow(rows.html(r), &parsed));
            QCOMPARE(direct, parsed);
            QCOMPARE(direct.size(), 4);
        }
    }

    // Cell text as a browser shows it: markup decoded, blanks collapsed, line breaks kept.
    void rowCells_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("escaped") << "<tr><td class=\"c\">&lt;b&gt; &amp; &quot;x&quot;</td><th>&#36;</th></tr>"
                                 << true << QStringList{"<b> & \"x\"", "$"};
        QTest::newRow("blanks") << "<tr>\n <td>  其 &nbsp;他  </td><td></td></tr>\n" << true
                                << QStringList{QString("其 ") + QChar(0xA0) + "他", ""};
        QTest::newRow("line breaks") << "<tr><td>一行<br>二行</td></tr>" << true << QStringList{"一行\n二行"};
        QTest::newRow("inline markup") << "<tr><td><b>x</b></td></tr>" << false << QStringList{};
        QTest::newRow("spanning cell") << "<tr><td colspan=\"2\">x</td></tr>" << false << QStringList{};
        QTest::newRow("unknown reference") << "<tr><td>&copy;</td></tr>" << false << QStringList{};
        QTest::newRow("unclosed cell") << "<tr><td>x</tr>" << false << QStringList{};
        QTest::newRow("text outside cells") << "<tr>x<td>y</td></tr>" << false << QStringList{};
    }

    void rowCells() {
        QFETCH(QString, html);
        QFETCH(bool, plain);
        QFETCH(QStringList, cells);
        QStringList parsed;
        QCOMPARE(ReportCells::parseRow(html, &parsed), plain);
        if (plain) QCOMPARE(parsed, cells);
    }
};

QTEST_MAIN(TestReportLongList)
#include "tst_reportlonglist.moc"
