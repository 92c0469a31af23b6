#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The workbooks of make_workbooks.py, written by openpyxl, xlwt and its own
// .xls writer into a temporary folder when a test program starts.
class WorkbookFixtures {
public:
    // Fails the running test when the workbooks cannot be written.
    bool make() {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(WORKBOOK_FIXTURE_SCRIPT), dir_.path()});
        if (!python.waitForFinished(180000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
            QTest::qFail(qPrintable(QStringLiteral("make_workbooks.py failed: ") +
                                    QString::fromUtf8(python.readAllStandardError())),
                         __FILE__, __LINE__);
            return false;
        }
        return true;
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// The data of a test that reads the same workbook in both formats: a column
// "file" with base.xlsx (openpyxl) and base.xls (xlwt).
inline void addBothFormats(const QString& base) {
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << base + QStringLiteral(".xlsx");
    QTest::newRow("xls") << base + QStringLiteral(".xls");
}
