/*
 * Runs the helper on the file and waits up to 300 seconds for it. Everything it wrote to standard
 * output is decoded into a ReadWorkbook, which is kept for later readSheet calls. A missing
 * helper, a timeout, a crash, a non-zero exit or an undecodable stream each refuse the file.
 */
#include "IsolatedXlsWorkbook.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

QString IsolatedXlsWorkbook::helperPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/velmor-xlsread");
}

std::unique_ptr<Workbook> IsolatedXlsWorkbook::open(const QString& path, QString* error) {
    const auto fail = [error](const QString& reason) -> std::unique_ptr<Workbook> {
        if (error) *error = reason;
        return nullptr;
    };
    if (!QFileInfo(helperPath()).isExecutable())
        return fail(QStringLiteral("缺少读取Excel 97-2003文件的程序：%1").arg(helperPath()));
    QProcess helper;
    // Standard error is kept apart, so nothing but the encoded workbook reaches the decoder.
    helper.setProcessChannelMode(QProcess::SeparateChannels);
    helper.start(helperPath(), {path}, QIODevice::ReadOnly);
    // A sheet of Excel 97's full 65,536 rows reads in seconds; a helper that hangs is given up on.
    if (!helper.waitForFinished(300000)) {
        helper.kill();
        // Waits for the killed process to end before the QProcess object is destroyed.
        helper.waitForFinished();
        return fail(WorkbookErrors::damaged());
    }
    if (helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0) return fail(WorkbookErrors::damaged());
    std::optional<ReadWorkbook> read = SheetStream::decode(helper.readAllStandardOutput());
    if (!read) return fail(WorkbookErrors::damaged());
    if (!read->error.isEmpty()) return fail(read->error);
    return std::unique_ptr<Workbook>(new IsolatedXlsWorkbook(std::move(*read)));
}

std::optional<Sheet> IsolatedXlsWorkbook::readSheet(int index, QString* error) {
    // Both a bad index and a sheet the helper could not read end here; the caller always gets a
    // non-empty reason, falling back to the damaged text.
    if (index < 0 || index >= read_.sheets.size() || !read_.sheetErrors.value(index).isEmpty()) {
        if (error) *error = read_.sheetErrors.value(index, WorkbookErrors::damaged());
        if (error && error->isEmpty()) *error = WorkbookErrors::damaged();
        return std::nullopt;
    }
    return read_.sheets[index];
}
