/*
 * Runs a whole import from the command line in a fixed order. It parses the arguments, opens the
 * database under the given home, opens the workbook and reads one sheet, then reads the field map
 * and blanks the headings the sheet lacks. After that it prepares and fills the preview and hands
 * it to ImportWriter::write. Every step before the write that fails returns 1, with its message on
 * err.
 */
#include "ImportTool.h"

#include <QTextStream>

#include "DataDm.h"
#include "ImportMapping.h"
#include "ImportPreview.h"
#include "ImportWriter.h"
#include "Workbook.h"

namespace {

struct Arguments {
    QString home, file, sheet;
    const ImportTarget* target = nullptr;
};

// Options may come before, between or after the two positional arguments. An unknown --option, a
// --table name that no target has, an empty --sheet, a missing --table or any count of positionals
// other than two rejects the whole line.
std::optional<Arguments> parse(const QStringList& args) {
    Arguments a;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        // A --table or --sheet given as the last argument has no value, so it falls through to the
        // unknown-option branch and is rejected.
        if (args[i] == u"--table" && i + 1 < args.size()) {
            a.target = ImportTarget::byToolName(args[++i]);
            if (!a.target) return std::nullopt;
        } else if (args[i] == u"--sheet" && i + 1 < args.size()) {
            a.sheet = args[++i];
            if (a.sheet.isEmpty()) return std::nullopt;
        } else if (args[i].startsWith(QLatin1String("--"))) {
            return std::nullopt;
        } else {
            positional << args[i];
        }
    }
    if (positional.size() != 2 || !a.target) return std::nullopt;
    a.home = positional[0];
    a.file = positional[1];
    return a;
}

}  // namespace

int runImportTool(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runImportTool(args, out, err);
}

int runImportTool(const QStringList& args, QTextStream& out, QTextStream& err) {
    const std::optional<Arguments> a = parse(args);
    if (!a) {
        err << "用法: velmor-tool import HOME FILE --table trainees|staff|vehicles [--sheet NAME]" << Qt::endl;
        return 2;
    }
    const auto fail = [&err](const QString& message) {
        err << "velmor-tool: " << message << Qt::endl;
        return 1;
    };
    TdmData dm{AppHome(a->home)};
    QString error;
    if (!dm.open(&error)) return fail(error);

    const std::unique_ptr<Workbook> book = Workbook::open(a->file, &error);
    if (!book) return fail(error);
    // indexOf gives -1 for a sheet name without an exact match, and the next lines report that
    // together with the names present.
    const int index = a->sheet.isEmpty() ? 0 : int(book->sheetNames().indexOf(a->sheet));
    if (index < 0)
        return fail(QStringLiteral("Excel文件中没有工作表“%1”（有：%2）")
                        .arg(a->sheet, book->sheetNames().join(QStringLiteral("、"))));
    std::optional<Sheet> sheet = book->readSheet(index, &error);
    if (!sheet) return fail(error);

    QList<MappedField> fields;
    if (!ImportMapping::read(dm.database(), a->target->table, &fields))
        return fail(QStringLiteral("无法读取导入字段设置（cfg_import）"));
    // Missing headings are only reported on out; they do not stop the import.
    const QStringList missing = ImportMapping::clearMissingHeadings(fields, *sheet);
    if (!missing.isEmpty())
        out << "Excel表中没有这些列，对应字段留空：" << missing.join(QStringLiteral("、")) << Qt::endl;

    std::optional<ImportPreview> preview = ImportPreview::prepare(dm.database(), *a->target, fields, &error);
    if (!preview) return fail(error);
    // A cell that does not fit stops the import before anything is written, even though fill kept
    // the rows before it.
    if (const std::optional<BadCell> bad = preview->fill(*sheet)) return fail(bad->message());

    const ImportOutcome outcome = ImportWriter::write(dm.database(), *a->target, *preview);
    // On failure the duplicate lines are printed first, then the error.
    if (!outcome.ok) {
        for (const QString& line : outcome.duplicates) err << line << Qt::endl;
        return fail(outcome.error);
    }
    // The sheet named here is the one actually read, which is the first sheet when none was named.
    out << "已导入 " << outcome.written << " 行到 " << a->target->table << "（工作表“" << sheet->name << "”）" << Qt::endl;
    return 0;
}
