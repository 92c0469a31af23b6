#include <QFile>

#include "IsolatedXlsWorkbook.h"
#include "Workbook.h"
#include "XlsxWorkbook.h"

std::unique_ptr<Workbook> Workbook::open(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("无法打开文件：%1").arg(path);
        return nullptr;
    }
    const QByteArray head = file.peek(8);
    if (head.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))) {
        file.close();
        return IsolatedXlsWorkbook::open(path, error);
    }
    if (head.startsWith(QByteArrayLiteral("PK\x03\x04"))) return XlsxWorkbook::fromBytes(file.readAll(), error);
    if (error) *error = WorkbookErrors::notAWorkbook();
    return nullptr;
}
