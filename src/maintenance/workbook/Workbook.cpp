#include "Workbook.h"

#include <QFile>

#include "XlsWorkbook.h"
#include "XlsxWorkbook.h"

namespace WorkbookErrors {
QString notAWorkbook() { return QStringLiteral("不是Excel文件（只能导入 .xls 或 .xlsx 格式）"); }
QString damaged() { return QStringLiteral("Excel文件已损坏，无法读取"); }
QString tooLarge() { return QStringLiteral("Excel表格太大（超过一千六百万个单元格），请分成几个文件导入"); }
}  // namespace WorkbookErrors

std::unique_ptr<Workbook> Workbook::open(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("无法打开文件：%1").arg(path);
        return nullptr;
    }
    const QByteArray head = file.peek(8);
    if (head.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))) {
        file.close();
        return XlsWorkbook::open(path, error);
    }
    if (head.startsWith(QByteArrayLiteral("PK\x03\x04"))) return XlsxWorkbook::fromBytes(file.readAll(), error);
    if (error) *error = WorkbookErrors::notAWorkbook();
    return nullptr;
}
