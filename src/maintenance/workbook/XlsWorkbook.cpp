/*
 * Opens a legacy binary workbook from its bytes: the compound file is opened, its workbook stream
 * is copied out, and the globals are parsed before any sheet is read. Only the stream and the
 * parsed globals are kept, because the compound file goes out of scope when the inner block ends.
 * Each later sheet read runs a new XlsSheetReader over the kept stream and globals, and picks the
 * worksheet by its position in the globals.
 */
#include "XlsWorkbook.h"

#include "CompoundFile.h"
#include "XlsSheetReader.h"

std::unique_ptr<Workbook> XlsWorkbook::fromBytes(QByteArray bytes, QString* error) {
    const auto fail = [error](const QString& reason) -> std::unique_ptr<Workbook> {
        if (error) *error = reason;
        return nullptr;
    };
    std::optional<QByteArray> stream;
    {
        const std::optional<CompoundFile> file = CompoundFile::open(std::move(bytes), error);
        // Returns without writing error itself; the same pointer was handed to CompoundFile::open.
        if (!file) return nullptr;
        // An .xlsx saved with a password is a compound file holding the encrypted package.
        if (file->contains(QStringLiteral("EncryptedPackage"))) return fail(WorkbookErrors::passwordProtected());
        // Excel 97 and later name the workbook stream "Workbook", Excel 5 and 95 "Book".
        stream = file->read(file->contains(QStringLiteral("Workbook")) ? QStringLiteral("Workbook") : QStringLiteral("Book"),
                            error);
        if (!stream) return nullptr;
    }
    std::optional<XlsGlobals> globals = XlsGlobals::read(*stream, error);
    if (!globals) return nullptr;
    return std::unique_ptr<Workbook>(new XlsWorkbook(std::move(*stream), std::move(*globals)));
}

XlsWorkbook::XlsWorkbook(QByteArray stream, XlsGlobals globals) : stream_(std::move(stream)), globals_(std::move(globals)) {
    // The names are copied once, in the order of globals_.worksheets, so the position of a name in
    // sheetNames is the index that readSheet takes.
    for (const XlsGlobals::Worksheet& sheet : globals_.worksheets) names_.append(sheet.name);
}

std::optional<Sheet> XlsWorkbook::readSheet(int index, QString* error) {
    // An index outside the worksheet list is reported as a damaged workbook rather than a separate
    // error.
    if (index < 0 || index >= globals_.worksheets.size()) {
        if (error) *error = WorkbookErrors::damaged();
        return std::nullopt;
    }
    return XlsSheetReader(stream_, globals_).read(globals_.worksheets[index], error);
}
