// The Excel import of a large trainee sheet as the window runs it: reading the
// .xlsx, building the preview with the stored map (every value checked, the
// stored file and identity numbers looked up), and the write with its clean-up
// in one transaction, into a copy of the benchmark's database. Beside each:
// the floor of the same work done bare in this process - libzip and
// QXmlStreamReader walking the same sheet without building cells, and SQLite's
// own prepared insert of the same rows in one transaction.
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QUuid>
#include <QXmlStreamReader>

#include "BenchSupport.h"
#include "ImportMapping.h"
#include "ImportPreview.h"
#include "ImportWriter.h"
#include "OwnConnection.h"
#include "Workbook.h"
#include "ZipParts.h"

namespace {

// A sheet of new trainees under the delivered map's headings: texts, date cells, numbers.
bool writeSheet(const QString& path, const QList<MappedField>& fields, int rows) {
    // Returns false when the workbook cannot be created at that path.
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, "学员资料");
    lxw_format* dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "yyyy-mm-dd");
    for (int c = 0; c < fields.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), fields[c].heading.toUtf8().constData(), nullptr);
    const QStringList names = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄"};
    for (int r = 1; r <= rows; ++r) {
        // Dates cycle over 3000 days from 2012-01-01, so row 3001 has row 1's date.
        const QDate day = QDate(2012, 1, 1).addDays(r % 3000);
        for (int c = 0; c < fields.size(); ++c) {
            const QString& column = fields[c].column;
            const lxw_row_t row = lxw_row_t(r);
            const lxw_col_t col = lxw_col_t(c);
            // The cell type comes from the column name: names containing "date" (in any case) or
            // starting with F_RQ get date cells.
            if (column.contains(QLatin1String("date"), Qt::CaseInsensitive) || column.startsWith(QLatin1String("F_RQ"))) {
                lxw_datetime when{day.year(), day.month(), day.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, row, col, &when, dateFormat);
            } else if (column.startsWith(QLatin1String("F_SZ")) || column.endsWith(QLatin1String("price")) ||
                       column == QLatin1String("F_kemu1CJ")) {
                // Numbers run from 60 to 99: row 45 gives 60 + 5 = 65.
                worksheet_write_number(sheet, row, col, 60 + r % 40, nullptr);
            } else {
                QString text;
                // File numbers are IMP plus the row zero-padded to 7 digits (row 42 gives
                // IMP0000042), and identity numbers are IMPORT plus 12 digits, so each row has its
                // own. The name takes names[r % 8], so row 9 gives 李学员9.
                if (column == QLatin1String("F_code")) text = QStringLiteral("IMP%1").arg(r, 7, 10, QLatin1Char('0'));
                else if (column == QLatin1String("F_SFZcode")) text = QStringLiteral("IMPORT%1").arg(r, 12, 10, QLatin1Char('0'));
                else if (column == QLatin1String("F_name")) text = names[r % names.size()] + QStringLiteral("学员%1").arg(r);
                else text = fields[c].caption + QString::number(r % 97);
                worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr);
            }
        }
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

// The sheet part walked token by token: what reading costs before any cell is made.
bool walkSheetXml(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The whole file is read into memory first; sheet1.xml is the one sheet writeSheet makes.
    const std::unique_ptr<ZipParts> parts = ZipParts::open(file.readAll());
    const std::unique_ptr<QIODevice> sheet = parts ? parts->stream(QStringLiteral("xl/worksheets/sheet1.xml")) : nullptr;
    if (!sheet) return false;
    QXmlStreamReader xml(sheet.get());
    while (!xml.atEnd()) xml.readNext();
    return !xml.hasError();
}

// The preview's rows put in with SQLite's own prepared statement, one transaction.
bool bareInsert(const QString& dbPath, const ImportPreview& preview) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // The handle is closed even when the open fails. Opening read-write without create means a
        // missing file fails.
        sqlite3_close(db);
        return false;
    }
    QStringList columns;
    for (const PreviewColumn& c : preview.columns()) columns << c.column;
    // One placeholder per preview column: columns a, b, c give "insert into T_employee (a,b,c)
    // values (?,?,?)".
    const QByteArray sql = QStringLiteral("insert into T_employee (%1) values (%2)")
                               .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','))
                               .toUtf8();
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr) == SQLITE_OK;
    for (int r = 0; ok && r < preview.rowCount(); ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant& v = preview.value(r, c);
            // Binding follows the QVariant type: null, double and long long bind as such, and all
            // else as UTF-8 text copied by SQLITE_TRANSIENT, since the buffer dies at the end of
            // the block.
            if (v.isNull()) sqlite3_bind_null(insert, c + 1);
            else if (v.typeId() == QMetaType::Double) sqlite3_bind_double(insert, c + 1, v.toDouble());
            else if (v.typeId() == QMetaType::LongLong) sqlite3_bind_int64(insert, c + 1, v.toLongLong());
            else {
                const QByteArray text = v.toString().toUtf8();
                sqlite3_bind_text(insert, c + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        // Reset readies the statement for the next row; the first failing row stops the loop.
        ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    // The commit runs only when every row went in; otherwise closing the connection leaves the
    // open transaction uncommitted.
    ok = ok && sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A fresh copy of the benchmark's database to write into.
QString freshCopy(const BenchContext& ctx) {
    // A UUID in the name gives each copy a new file; a failed copy returns an empty path.
    const QString copy = ctx.scratchDir + QStringLiteral("/import-") + QUuid::createUuid().toString(QUuid::Id128) +
                         QStringLiteral(".db");
    return QFile::copy(ctx.dbPath, copy) ? copy : QString();
}

}  // namespace

int runImportCase(const BenchContext& ctx) {
    const ImportTarget& target = ImportTarget::of(ImportTarget::Trainees);
    QList<MappedField> fields;
    if (!ImportMapping::read(ctx.db, target.table, &fields)) return fail(QStringLiteral("cannot read cfg_import"));
    for (const int rows : {10000, 100000}) {
        const QString path = ctx.scratchDir + QStringLiteral("/import-%1.xlsx").arg(rows);
        if (!writeSheet(path, fields, rows)) return fail(QStringLiteral("cannot write ") + path);
        // Runs of the 100000-row sheet are capped at three.
        const int runs = rows > 10000 ? std::min(ctx.runs, 3) : ctx.runs;
        std::vector<double> read, walk, preview, write, insert;
        std::optional<Sheet> sheet;
        std::optional<ImportPreview> rowsToWrite;
        QString error;
        for (int run = 0; run < runs; ++run) {
            walk.push_back(millisecondsOf([&] {
                if (!walkSheetXml(path)) std::exit(fail(QStringLiteral("cannot walk ") + path));
            }));
            read.push_back(millisecondsOf([&] {
                const std::unique_ptr<Workbook> book = Workbook::open(path, &error);
                // sheet and rowsToWrite live outside the timed lambdas, so the preview fills from
                // this run's sheet and the writes use this run's rows.
                sheet = book ? book->readSheet(0, &error) : std::nullopt;
                if (!sheet) std::exit(fail(error));
            }));
            preview.push_back(millisecondsOf([&] {
                rowsToWrite = ImportPreview::prepare(ctx.db, target, fields, &error);
                if (!rowsToWrite) std::exit(fail(error));
                // The first bad cell that fill reports ends the benchmark with its message.
                if (const std::optional<BadCell> bad = rowsToWrite->fill(*sheet)) std::exit(fail(bad->message()));
            }));
            // Two fresh copies each run, so the bare insert and the program's write each start
            // from the same database.
            const QString writeCopy = freshCopy(ctx), insertCopy = freshCopy(ctx);
            if (writeCopy.isEmpty() || insertCopy.isEmpty()) return fail(QStringLiteral("cannot copy the database"));
            insert.push_back(millisecondsOf([&] {
                if (!bareInsert(insertCopy, *rowsToWrite)) std::exit(fail(QStringLiteral("bare insert failed")));
            }));
            write.push_back(millisecondsOf([&] {
                ImportOutcome outcome;
                // The writer runs on its own connection to the copy; the lambda returns true
                // either way, and the outcome is judged after.
                withOwnConnection(writeCopy, [&](QSqlDatabase& db) {
                    outcome = ImportWriter::write(db, target, *rowsToWrite);
                    return true;
                }, &error);
                // The write must report exactly the number of rows the sheet was given.
                if (!outcome.ok || outcome.written != rows)
                    std::exit(fail(outcome.error.isEmpty() ? error : outcome.error));
            }));
            QFile::remove(writeCopy);
            QFile::remove(insertCopy);
        }
        const QByteArray n = QByteArray::number(rows);
        // Figure names take the row count, as in "import.10000.read_xlsx_ms".
        const auto name = [&n](const char* what) { return QByteArray("import.") + n + '.' + what; };
        report(name("read_xlsx_ms"), median(read), "ms");
        report(name("walk_xml_floor_ms"), median(walk), "ms");
        report(name("read_vs_floor"), median(walk) > 0 ? median(read) / median(walk) : 0, "ratio");
        report(name("preview_ms"), median(preview), "ms");
        report(name("write_ms"), median(write), "ms");
        report(name("sqlite_insert_floor_ms"), median(insert), "ms");
        report(name("write_vs_floor"), median(insert) > 0 ? median(write) / median(insert) : 0, "ratio");
        // The total sums the three stages' medians; it is not the median of per-run totals.
        report(name("total_ms"), median(read) + median(preview) + median(write), "ms");
    }
    return 0;
}
