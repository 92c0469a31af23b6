// A short fuzz run in the ordinary suite: mutated copies of workbooks written
// by openpyxl and xlwt fed to both readers, and the .xlsx reader's XML parts
// packed into valid zips. Every input must open or be refused with a reason;
// the long runs are the libFuzzer targets in fuzz/.
#include <QDir>
#include <QTest>
#include <random>

#include "WorkbookFixtures.h"
#include "WorkbookFuzz.h"
#include "Workbook.h"
#include "ZipParts.h"

namespace {

// Pieces a damaged or hostile workbook is likely to hold.
const QList<QByteArray> kTokens = {
    "<c r=\"XFD1048576\" t=\"s\"><v>99999</v></c>", "<row r=\"1048577\">", "<row r=\"0\">", "<c r=\"A0\">",
    "<v>1e308</v>", "<v>-2958466</v>", "<v>nan</v>", " s=\"-1\"", " s=\"99999999999\"", " t=\"d\"", "<is><t>",
    "&amp;&#0;&#xFFFF;", "<!DOCTYPE x [<!ENTITY a \"aaaaaaaa\">]>&a;", "]]>", "<rPh><t>", "<numFmt numFmtId=\"14\" formatCode=\"[h]\\\"\"/>",
    "r:id=\"rId999\"", "Target=\"../../../x\"", "Target=\"/\"", "<sheet name=\"\" r:id=\"rId1\"/>"};

QByteArray mutate(QByteArray bytes, std::mt19937& rng) {
    const auto pick = [&rng](qsizetype n) { return n <= 0 ? 0 : qsizetype(rng() % quint32(n)); };
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        switch (rng() % 6) {
            case 0:
                for (int i = 0; i < 1 + int(rng() % 8) && !bytes.isEmpty(); ++i)
                    bytes[pick(bytes.size())] ^= char(1 << (rng() % 8));
                break;
            case 1:
                if (!bytes.isEmpty()) bytes[pick(bytes.size())] = "\x00\xff\x7f\x80"[rng() % 4];
                break;
            case 2: {
                const qsizetype at = pick(bytes.size());
                bytes.remove(at, pick(std::min<qsizetype>(bytes.size() - at, 512) + 1));
                break;
            }
            case 3: {
                const qsizetype at = pick(bytes.size());
                bytes.insert(pick(bytes.size()), bytes.mid(at, pick(256) + 1));
                break;
            }
            case 4:
                bytes.truncate(pick(bytes.size() + 1));
                break;
            default:
                bytes.insert(pick(bytes.size() + 1), kTokens[pick(kTokens.size())]);
                break;
        }
    }
    return bytes;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The XML parts of an .xlsx joined as the parts target takes them.
QByteArray partsOf(const QString& path) {
    const std::unique_ptr<ZipParts> parts = ZipParts::open(fileBytes(path));
    QList<QByteArray> pieces;
    for (const QString& name : WorkbookFuzz::partNames())
        pieces << (parts ? parts->read(name, 1 << 24).value_or(QByteArray()) : QByteArray());
    return pieces.join(WorkbookFuzz::kPartSeparator);
}

}  // namespace

class TestWorkbookFuzz : public QObject {
    Q_OBJECT

    WorkbookFixtures fixtures;

private Q_SLOTS:
    void initTestCase() { QVERIFY(fixtures.make()); }

    void mutatedWorkbooks_data() {
        QTest::addColumn<int>("reader");  // 0 .xls, 1 .xlsx, 2 .xlsx parts
        QTest::addColumn<QStringList>("seeds");
        QTest::addColumn<int>("runs");
        QTest::newRow(".xls") << 0 << QStringList({"mixed.xls", "headings.xls", "staff.xls"}) << 20000;
        QTest::newRow(".xlsx") << 1 << QStringList({"mixed.xlsx", "inline.xlsx", "epoch1904.xlsx"}) << 4000;
        QTest::newRow(".xlsx parts") << 2 << QStringList({"mixed.xlsx", "epoch1904.xlsx", "chinese-date.xlsx"}) << 8000;
    }
    void mutatedWorkbooks() {
        QFETCH(int, reader);
        QFETCH(QStringList, seeds);
        QFETCH(int, runs);
        QList<QByteArray> inputs;
        for (const QString& seed : seeds)
            inputs << (reader == 2 ? partsOf(fixtures.path(seed)) : fileBytes(fixtures.path(seed)));
        for (const QByteArray& input : inputs) QVERIFY(!input.isEmpty());
        const auto feed = [reader](const QByteArray& input) {
            const auto* data = reinterpret_cast<const uint8_t*>(input.constData());
            switch (reader) {
                case 0: return WorkbookFuzz::readXls(data, size_t(input.size()));
                case 1: return WorkbookFuzz::readXlsx(data, size_t(input.size()));
                default: return WorkbookFuzz::readXlsxParts(data, size_t(input.size()));
            }
        };
        // The harness reads the seeds as they are.
        for (const QByteArray& input : inputs) QVERIFY(feed(input) >= 1);
        std::mt19937 rng(20120520u + quint32(reader));
        int opened = 0, refused = 0;
        for (int run = 0; run < runs; ++run) {
            if (feed(mutate(inputs[run % inputs.size()], rng)) < 0) ++refused;
            else ++opened;
        }
        // Both outcomes occur, so the mutations reached past the first check and also broke files. The
        // workbooks carry the time they were written, so the share that still opens varies from run to run
        // (around five percent for the compressed .xlsx); one percent leaves room for that.
        const QString counts = QStringLiteral("%1 opened, %2 refused").arg(opened).arg(refused);
        qInfo("%s", qPrintable(counts));
        QVERIFY2(opened > runs / 100 && refused > runs / 100, qPrintable(counts));
    }

    // Damaged files the fuzz runs found (some made an earlier reader read out of
    // bounds or ask for gigabytes): each is refused with a reason or read whole.
    void fuzzFindings() {
        const QDir dir(QStringLiteral(FUZZ_REGRESSIONS));
        const QStringList files = dir.entryList({QStringLiteral("*.xls")}, QDir::Files);
        QVERIFY(files.size() >= 2);
        for (const QString& name : files) {
            const QByteArray input = fileBytes(dir.filePath(name));
            WorkbookFuzz::readXls(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
        }
    }
};

QTEST_GUILESS_MAIN(TestWorkbookFuzz)
#include "tst_workbookfuzz.moc"
