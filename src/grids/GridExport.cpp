/*
 * Writes a grid's rows to an .xlsx file with libxlsxwriter: a caption row, then one sheet row per
 * model row, each cell written by a ColumnCells settled once per column. writeGridWorkbook writes
 * to the part-file path and moves it to the chosen path only after the workbook closed without
 * error, deleting the part file on any failure. ExportGridToExcel reads the grid to its end, asks
 * for a path, shows a progress bar for long grids and opens the file once written.
 */
#include "GridExport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProgressDialog>
#include <QStandardPaths>
#include <xlsxwriter.h>

#include <cctype>
#include <charconv>
#include <string>

#include "DataGrid.h"
#include "DesktopOpen.h"
#include "DisplayRules.h"
#include "FileReplace.h"
#include "MessageService.h"
#include "ResultModel.h"

namespace {

// Characters a sheet name may not hold, and its length limit.
QString validSheetName(const QString& name) {
    // Each forbidden character becomes an underscore ('a/b' gives 'a_b'), the name is cut to 31
    // characters and trimmed, and a leading or trailing apostrophe becomes an underscore; a name
    // left empty becomes Sheet1.
    QString result = name;
    for (QChar c : QStringLiteral("[]:*?/\\")) result.replace(c, u'_');
    result = result.left(31).trimmed();
    if (result.startsWith(u'\'')) result[0] = u'_';
    if (result.endsWith(u'\'')) result[result.size() - 1] = u'_';
    return result.isEmpty() ? QStringLiteral("Sheet1") : result;
}

class Workbook {
public:
    // book_ stays null when the file cannot be created; callers test book() before writing.
    Workbook(const QString& path) {
        lxw_workbook_options options{};
        // Rows go straight to disk, so a long grid does not double in memory.
        options.constant_memory = LXW_TRUE;
        book_ = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    }
    // Closes a workbook that close() did not close, so an early return still releases it.
    ~Workbook() {
        if (book_) workbook_close(book_);
    }
    lxw_workbook* book() const { return book_; }
    lxw_error close() {
        // close() nulls book_, so the destructor never closes twice; closing a workbook that was
        // never created reports a creation error.
        const lxw_error result = book_ ? workbook_close(book_) : LXW_ERROR_CREATING_XLSX_FILE;
        book_ = nullptr;
        return result;
    }
    // Formats are cached by their number-format text, so each distinct format is added to the
    // workbook once and shared by every cell using it.
    lxw_format* format(const QString& numberFormat) {
        auto it = formats_.constFind(numberFormat);
        if (it != formats_.cend()) return *it;
        lxw_format* f = workbook_add_format(book_);
        format_set_num_format(f, numberFormat.toUtf8().constData());
        formats_.insert(numberFormat, f);
        return f;
    }

private:
    lxw_workbook* book_ = nullptr;
    QHash<QString, lxw_format*> formats_;
};

// One grid column as its cells are written, settled once for the million cells
// of a school's whole history.
class ColumnCells {
public:
    // formatted_ holds when the display format is not blank; other columns get the text format @,
    // so their cells stay texts.
    ColumnCells(const GridColumn& column, int field, Workbook& book)
        : column_(column), field_(field), formatted_(!column.displayFormat.trimmed().isEmpty()),
          format_(book.format(formatted_ ? column.displayFormat : QStringLiteral("@"))) {}

    void write(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const ResultModel& model, int modelRow) {
        // Most cells are texts written as stored: their bytes go over as they are.
        if (column_.kind != ColumnKind::YesNo && !formatted_)
            if (const auto text = model.textBytes(modelRow, field_); text && writeText(sheet, row, col, *text)) return;
        writeValue(sheet, row, col, model.value(modelRow, field_));
    }

private:
    // False when the text needs the general rules (a date with blanks around it).
    bool writeText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, QByteArrayView text) {
        // An empty text writes no cell.
        if (text.isEmpty()) return true;
        if (column_.kind == ColumnKind::Date) {
            // A date whose first or last byte is a space or non-ASCII is left to writeValue, which
            // trims it; a no-date writes nothing.
            const auto plain = [](char c) { return uchar(c) < 0x80 && !std::isspace(uchar(c)); };
            if (!plain(text.front()) || !plain(text.back())) return false;
            if (DisplayRules::isNoDateUtf8(text)) return true;
        }
        // The bytes are copied into a reused buffer because worksheet_write_string needs a
        // NUL-terminated string.
        buffer_.assign(text.data(), size_t(text.size()));
        worksheet_write_string(sheet, row, col, buffer_.c_str(), format_);
        return true;
    }

    void writeValue(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const QVariant& v) {
        if (column_.kind == ColumnKind::YesNo) {
            worksheet_write_string(sheet, row, col, DisplayRules::yesNo(v) ? "True" : "False", format_);
            return;
        }
        // Null values and byte arrays leave the cell empty.
        if (v.isNull() || v.typeId() == QMetaType::QByteArray) return;
        bool isNumber = v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
        double number = v.toDouble();
        // In a formatted column a text that parses as a number after trimming is written as a
        // number: ' 12.5 ' becomes 12.5 in the column's format.
        if (!isNumber && formatted_) number = v.toString().trimmed().toDouble(&isNumber);
        if (isNumber && formatted_) {
            worksheet_write_number(sheet, row, col, number, format_);
            return;
        }
        // Integers in unformatted columns are written as decimal text, which keeps every digit of
        // large values.
        if (v.typeId() == QMetaType::LongLong) {
            // 23 usable bytes hold the 20 characters of any signed 64-bit value, with the last
            // byte kept for the terminator written after to_chars.
            char digits[24];
            *std::to_chars(digits, digits + sizeof digits - 1, v.toLongLong()).ptr = '\0';
            worksheet_write_string(sheet, row, col, digits, format_);
            return;
        }
        const QString text = v.toString();
        // Empty texts, and date texts that mean no date, leave the cell blank.
        if (text.isEmpty() || (column_.kind == ColumnKind::Date && DisplayRules::isNoDateText(text.trimmed()))) return;
        worksheet_write_string(sheet, row, col, text.toUtf8().constData(), format_);
    }

    const GridColumn& column_;
    int field_;
    bool formatted_;
    lxw_format* format_;
    std::string buffer_;
};

}  // namespace

bool writeGridWorkbook(const ResultModel& model, const GridColumns& columns, const QString& sheetName,
                       const QString& path, QString* error, const std::function<void(int, int)>& progress) {
    // Writing goes to the part file, so path is touched only after the workbook closed without
    // error.
    const QString partial = partFilePath(path);
    Workbook book(partial);
    // fail closes the book, deletes the part file, records the reason when error is given and
    // returns false.
    const auto fail = [&](const QString& why) {
        book.close();
        QFile::remove(partial);
        if (error) *error = why;
        return false;
    };
    if (!book.book()) return fail(QStringLiteral("无法创建工作簿"));
    lxw_worksheet* sheet = workbook_add_worksheet(book.book(), validSheetName(sheetName).toUtf8().constData());
    if (!sheet) return fail(QStringLiteral("无法创建工作表"));

    std::vector<ColumnCells> cells;
    cells.reserve(size_t(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].caption.toUtf8().constData(), nullptr);
        // Pixel widths become character units at 7 pixels each, never below 4: width 80 gives
        // about 11.4.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(4.0, columns[c].width / 7.0), nullptr);
        // fieldIndex maps each column to its model field once here, not per cell.
        cells.emplace_back(columns[c], model.fieldIndex(columns[c].fieldName), book);
    }
    const int rows = model.rowCount();
    for (int r = 0; r < rows; ++r) {
        // Data starts on sheet row 1, below the caption row.
        for (size_t c = 0; c < cells.size(); ++c) cells[c].write(sheet, lxw_row_t(r + 1), lxw_col_t(c), model, r);
        // Progress is reported after every 1000 rows (1000, 2000, ...) and once more with the full
        // count at the end.
        if (progress && r % 1000 == 999) progress(r + 1, rows);
    }
    const lxw_error closed = book.close();
    if (closed != LXW_NO_ERROR) return fail(QString::fromUtf8(lxw_strerror(closed)));
    // moveIntoPlace fills error itself when it fails.
    if (!moveIntoPlace(partial, path, error)) return false;
    if (progress) progress(rows, rows);
    return true;
}

bool ExportGridToExcel(DataGrid* grid, const QString& sheetName) {
    // A progressive grid is read to its end first, so the export holds every row.
    grid->finishLoading();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder).filePath(
        validSheetName(sheetName) + u'_' + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
        QStringLiteral(".xlsx"));
    QString path = messageService().chooseSaveFile(QStringLiteral("导出到Excel"), suggested,
                                                   QStringLiteral("Excel 工作簿 (*.xlsx)"));
    if (path.isEmpty()) return false;
    // A chosen name without .xlsx gets it appended.
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) path += QStringLiteral(".xlsx");

    const int rows = grid->rowCount();
    std::unique_ptr<QProgressDialog> bar;
    // Only exports of more than 2000 rows get a bar, and it appears only when the export lasts
    // beyond 300 ms.
    if (rows > 2000) {
        bar = std::make_unique<QProgressDialog>(QStringLiteral("正在导出到Excel..."), QString(), 0, rows, grid);
        bar->setWindowModality(Qt::WindowModal);
        bar->setMinimumDuration(300);
    }
    QString error;
    const bool ok = writeGridWorkbook(*grid->model(), grid->columns(), sheetName, path, &error, [&](int done, int) {
        if (bar) bar->setValue(done);
    });
    // The bar closes before the failure message or the opened file appears.
    bar.reset();
    if (!ok) {
        ShowMess(QStringLiteral("导出到Excel失败，文件“%1”没有写成（%2）。请检查该文件夹是否可写、磁盘空间是否足够。")
                     .arg(QDir::toNativeSeparators(path), error),
                 3);
        return false;
    }
    openOnDesktop(path);
    return true;
}
