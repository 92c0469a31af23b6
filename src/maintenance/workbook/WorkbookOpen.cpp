#include <QFile>
#include <QtEndian>

#include "Workbook.h"
#include "XlsWorkbook.h"
#include "XlsxWorkbook.h"

namespace {

// The largest file read; a workbook past it is refused as too large before it takes the memory.
constexpr qint64 kFileLimit = 512ll * 1024 * 1024;

// Excel 2, 3 and 4 wrote their records straight into the file, not into a
// compound file: the first is a BOF record of that version.
bool isOldExcelFile(const QByteArray& bytes) {
    if (bytes.size() < 4) return false;
    const quint16 id = qFromLittleEndian<quint16>(bytes.constData());
    const quint16 length = qFromLittleEndian<quint16>(bytes.constData() + 2);
    return (id == 0x0009 || id == 0x0209 || id == 0x0409) && length >= 4 && length <= 16;
}

}  // namespace

std::unique_ptr<Workbook> Workbook::open(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("无法打开文件：%1").arg(path);
        return nullptr;
    }
    if (file.size() > kFileLimit) {
        if (error) *error = WorkbookErrors::tooLarge();
        return nullptr;
    }
    return fromBytes(file.read(kFileLimit), error);
}

std::unique_ptr<Workbook> Workbook::fromBytes(QByteArray bytes, QString* error) {
    if (bytes.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")))
        return XlsWorkbook::fromBytes(std::move(bytes), error);
    if (bytes.startsWith(QByteArrayLiteral("PK\x03\x04"))) return XlsxWorkbook::fromBytes(std::move(bytes), error);
    if (error) *error = isOldExcelFile(bytes) ? WorkbookErrors::oldFormat() : WorkbookErrors::notAWorkbook();
    return nullptr;
}
