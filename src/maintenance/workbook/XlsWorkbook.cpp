#include "XlsWorkbook.h"

#include <freexl.h>

#include <QFile>

#include "CellText.h"

namespace {

QString cellText(const FreeXL_CellValue& value) {
    switch (value.type) {
        case FREEXL_CELL_INT:
            return QString::number(value.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return CellText::number(value.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_TIME:
            return value.value.text_value ? QString::fromUtf8(value.value.text_value) : QString();
        case FREEXL_CELL_DATETIME: {
            // A date entered without a time of day reads as the date alone, as in .xlsx.
            QString text = value.value.text_value ? QString::fromUtf8(value.value.text_value) : QString();
            if (text.endsWith(QLatin1String(" 00:00:00"))) text.chop(9);
            return text;
        }
        default:
            return {};
    }
}

}  // namespace

std::unique_ptr<Workbook> XlsWorkbook::open(const QString& path, QString* error) {
    const auto fail = [error](const QString& reason) -> std::unique_ptr<Workbook> {
        if (error) *error = reason;
        return nullptr;
    };
    const void* handle = nullptr;
    const int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
    // The handle is released even when opening failed, as freexl asks.
    std::unique_ptr<XlsWorkbook> book(new XlsWorkbook(handle));
    if (rc != FREEXL_OK) return fail(WorkbookErrors::damaged());

    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return fail(QStringLiteral("Excel文件有密码保护，请先在Excel中取消密码"));
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) return fail(WorkbookErrors::damaged());
    for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) != FREEXL_OK || !name)
            return fail(WorkbookErrors::damaged());
        book->names_.append(QString::fromUtf8(name));
    }
    if (book->names_.isEmpty()) return fail(WorkbookErrors::damaged());
    return book;
}

XlsWorkbook::~XlsWorkbook() {
    if (handle_) freexl_close(handle_);
}

std::optional<Sheet> XlsWorkbook::readSheet(int index, QString* error) {
    unsigned int rows = 0;
    unsigned short columns = 0;
    // An Excel 97 sheet has at most 65,536 rows of 256 columns; larger claimed
    // dimensions come from a damaged file and must not size the memory taken.
    if (index < 0 || index >= names_.size() ||
        freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK || rows > 65536 || columns > 256) {
        if (error) *error = WorkbookErrors::damaged();
        return std::nullopt;
    }
    QList<QStringList> cells;
    cells.reserve(rows);
    for (unsigned int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(columns);
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle_, r, c, &value) != FREEXL_OK) {
                if (error) *error = WorkbookErrors::damaged();
                return std::nullopt;
            }
            row.append(cellText(value));
        }
        cells.append(std::move(row));
    }
    return sheetFromCells(names_[index], std::move(cells));
}
