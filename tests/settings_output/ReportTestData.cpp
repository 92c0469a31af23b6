/*
 * Helpers that give report tests their data and read back what reports produce. Data comes as
 * fixed rows or from a statement on the test home's database. Output is read through the outside
 * tools pdftotext and python3 with openpyxl, so tests compare plain text and JSON instead of file
 * bytes.
 */
#include "ReportTestData.h"

#include <QJsonDocument>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>

#include "DataDm.h"

namespace ReportTestData {

// The trailing 0 fills the source's last field as every source built here starts.
ReportSource source(const QString& name, const QStringList& columns, const QList<QVariantList>& rows) {
    return ReportSource{name, columns, rows, 0};
}

ReportSource query(TdmData& dm, const QString& name, const QString& sql) {
    QSqlQuery q(dm.database());
    // A failed statement fails the test, yet a source is still built from the unexecuted query so
    // the caller gets a value.
    if (!dm.OpenSQL(q, sql)) QTest::qFail(qPrintable("statement failed: " + sql), __FILE__, __LINE__);
    return ReportSource::fromQuery(name, q);
}

QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Up to a minute is allowed. Whatever reached standard output is returned even on timeout or
    // failure, so a missing tool shows as empty text.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QJsonArray workbookValues(const QString& path) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import openpyxl, json, sys\n"
                                 "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "print(json.dumps([[c.value for c in r] for r in ws.iter_rows()]))\n"),
                  path});
    python.waitForFinished(120000);
    // Output that is not a JSON array, for example when openpyxl is absent, comes back as an empty
    // array.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

}  // namespace ReportTestData
