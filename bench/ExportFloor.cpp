// The floor of the grid's export: libxlsxwriter writing the same cells, with
// the same workbook options and number formats, straight from a SQLite statement.
#include "ExportFloor.h"

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <QFile>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "DisplayRules.h"

namespace {

// One output column: where its field sits in the statement's result, how its cells are written,
// and the workbook format shared by all of its cells.
struct FloorColumn {
    int index;  // in the statement, -1 when it has no such field
    ColumnKind kind;
    // True when the grid column has a non-blank display format; numbers then go out as numbers,
    // otherwise as text under the "@" format.
    bool formatted;
    lxw_format* format;
};

void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, sqlite3_stmt* stmt, const FloorColumn& c) {
    // A column with no matching field reads as NULL, so it writes nothing unless it is YesNo.
    const int type = c.index < 0 ? SQLITE_NULL : sqlite3_column_type(stmt, c.index);
    if (c.kind == ColumnKind::YesNo) {
        // YesNo always writes "True" or "False": text goes through atoi ("1" is true, "abc"
        // false), other non-null values by their integer, and NULL is false.
        const bool yes = type == SQLITE_TEXT ? std::atoi(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c.index))) != 0
                                             : type != SQLITE_NULL && sqlite3_column_int64(stmt, c.index) != 0;
        worksheet_write_string(sheet, row, col, yes ? "True" : "False", c.format);
        return;
    }
    switch (type) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        if (c.formatted) {
            worksheet_write_number(sheet, row, col, sqlite3_column_double(stmt, c.index), c.format);
        } else if (type == SQLITE_INTEGER) {
            // Unformatted integers go out as SQLite's own text of the value, so 42 stays "42".
            worksheet_write_string(sheet, row, col, reinterpret_cast<const char*>(sqlite3_column_text(stmt, c.index)),
                                   c.format);
        } else {
            char digits[32];
            *std::to_chars(digits, digits + sizeof digits - 1, sqlite3_column_double(stmt, c.index)).ptr = '\0';
            worksheet_write_string(sheet, row, col, digits, c.format);
        }
        return;
    case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c.index));
        const int size = sqlite3_column_bytes(stmt, c.index);
        if (c.formatted) {
            char* end = nullptr;
            const double number = std::strtod(text, &end);
            // Formatted text becomes a number only when strtod consumes the whole string: "12.5"
            // is written as 12.5, while "12.5kg" falls through to text.
            if (end != text && *end == '\0') {
                worksheet_write_number(sheet, row, col, number, c.format);
                return;
            }
        }
        // Empty text, and in date columns any value DisplayRules counts as no date, leave the cell
        // blank.
        if (size == 0 || (c.kind == ColumnKind::Date && DisplayRules::isNoDateUtf8(QByteArrayView(text, size)))) return;
        worksheet_write_string(sheet, row, col, text, c.format);
        return;
    }
    // BLOB and NULL cells write nothing.
    default:
        return;
    }
}

}  // namespace

bool writeExportFloor(const QString& dbPath, const QString& sql, const GridColumns& columns, const QString& sheetName,
                      const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray query = sql.toUtf8();
    bool ok = sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, query.constData(), -1, &stmt, nullptr) == SQLITE_OK;
    lxw_workbook_options options{};
    // Constant-memory mode flushes each row as it goes, so rows must be written in rising order,
    // as the step loop does.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = ok ? workbook_new_opt(QFile::encodeName(path).constData(), &options) : nullptr;
    lxw_worksheet* sheet = book ? workbook_add_worksheet(book, sheetName.toUtf8().constData()) : nullptr;
    ok = ok && sheet;
    std::vector<FloorColumn> cells;
    for (int c = 0; ok && c < columns.size(); ++c) {
        const GridColumn& column = columns[c];
        // Row 0 holds the captions; data rows start at 1.
        worksheet_write_string(sheet, 0, lxw_col_t(c), column.caption.toUtf8().constData(), nullptr);
        // The pixel width over 7 gives character units, at least 4: a width of 140 gives 20.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(4.0, column.width / 7.0), nullptr);
        FloorColumn cell{-1, column.kind, !column.displayFormat.trimmed().isEmpty(), workbook_add_format(book)};
        format_set_num_format(cell.format, cell.formatted ? column.displayFormat.toUtf8().constData() : "@");
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            if (column.fieldName.compare(QString::fromUtf8(sqlite3_column_name(stmt, i)), Qt::CaseInsensitive) == 0)
                cell.index = i;
        cells.push_back(cell);
    }
    lxw_row_t row = 1;
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (size_t c = 0; c < cells.size(); ++c) writeCell(sheet, row, lxw_col_t(c), stmt, cells[c]);
        ++row;
    }
    // Stepping that stops on anything but SQLITE_DONE reports false, even after rows were written.
    ok = ok && rc == SQLITE_DONE;
    // workbook_close writes and frees the book even after an earlier failure, and its result joins
    // ok.
    if (book) ok = workbook_close(book) == LXW_NO_ERROR && ok;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}
