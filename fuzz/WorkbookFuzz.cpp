/*
 * Feeds fuzz input to the .xls and .xlsx workbook readers and walks every sheet they return,
 * aborting when a workbook or a sheet is refused without a reason, so the fuzzer records that as a
 * crash. readXlsxParts cuts the input into the XML parts named by partNames, packs them with
 * packParts into an uncompressed zip held in memory, and passes that package down the same path
 * readXlsx takes, so mutations land in the XML and not in the zip layer.
 */
#include "WorkbookFuzz.h"

#include <zip.h>

#include <cstring>

#include "Workbook.h"
#include "XlsWorkbook.h"
#include "XlsxWorkbook.h"

namespace WorkbookFuzz {

namespace {

// Reads everything the import would read; the sum keeps the reads from being optimised away.
int readAll(Workbook* book, const QString& error) {
    // A null book is a refusal, and the reader must have filled error for it; an empty text
    // aborts, while a refusal with a reason returns -1.
    if (!book) {
        if (error.isEmpty()) std::abort();  // a refusal always says why
        return -1;
    }
    int whole = 0;
    // The sum is volatile so that each read of headings and cells has a visible effect and cannot
    // be dropped.
    volatile qsizetype seen = 0;
    for (int i = 0; i < book->sheetNames().size(); ++i) {
        QString reason;
        const std::optional<Sheet> sheet = book->readSheet(i, &reason);
        if (!sheet) {
            if (reason.isEmpty()) std::abort();
            continue;
        }
        for (const QString& h : sheet->headings) seen = seen + h.size();
        // c runs over the headings' count, so cell() is asked for every heading column of every
        // row, whatever that row holds.
        for (int r = 0; r < sheet->rows.size(); ++r)
            for (int c = 0; c < sheet->headings.size(); ++c) seen = seen + sheet->cell(r, c).size();
        // Also exercises the lookup by heading text; whatever it returns goes into the sum.
        seen = seen + sheet->columnOf(QStringLiteral("姓名"));
        // Counts only sheets read without refusal; a refused sheet with a reason is skipped and
        // not counted.
        ++whole;
    }
    return whole;
}

QByteArray constantPart(const char* text) { return QByteArray(text); }

QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

}  // namespace

int readXls(const uint8_t* data, size_t size) {
    QString error;
    const std::unique_ptr<Workbook> book = XlsWorkbook::fromBytes(bytesOf(data, size), &error);
    return readAll(book.get(), error);
}

int readXlsx(const uint8_t* data, size_t size) {
    QString error;
    const std::unique_ptr<Workbook> book = XlsxWorkbook::fromBytes(bytesOf(data, size), &error);
    return readAll(book.get(), error);
}

QStringList partNames() {
    return {QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/_rels/workbook.xml.rels"),
            QStringLiteral("xl/styles.xml"), QStringLiteral("xl/sharedStrings.xml"),
            QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("xl/worksheets/sheet2.xml")};
}

QByteArray packParts(const QList<QPair<QString, QByteArray>>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    // An empty growable buffer is the archive's target; ZIP_TRUNCATE starts a new archive on it.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    // A failure here comes from the packing itself, not from the input, so it aborts.
    if (!archive) std::abort();
    // zip_close releases the source it wrote to; the extra reference keeps the buffer alive so the
    // finished archive can be read back below.
    zip_source_keep(buffer);
    QList<QPair<QString, QByteArray>> all = parts;
    // The package relationships are always added in front, pointing at xl/workbook.xml, so the
    // input only has to supply the parts under xl/.
    all.prepend({QStringLiteral("_rels/.rels"),
                 constantPart("<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/"
                              "2006/relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                              "officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
                              "</Relationships>")});
    for (const auto& [name, bytes] : all) {
        // The buffer is not copied: the bytes in all must stay alive until zip_close, which they
        // do because all outlives it.
        zip_source_t* part = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = part ? zip_file_add(archive, name.toUtf8().constData(), part, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) std::abort();
        // Stored, not compressed, so the packed bytes carry each part unchanged.
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0) std::abort();
    QByteArray packed;
    // If the archive cannot be read back, an empty array is returned and readXlsx gets zero bytes.
    if (zip_source_open(buffer) == 0) {
        char chunk[65536];
        zip_int64_t n;
        while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0) packed.append(chunk, qsizetype(n));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return packed;
}

int readXlsxParts(const uint8_t* data, size_t size) {
    const QByteArray input = bytesOf(data, size);
    QList<QPair<QString, QByteArray>> parts;
    const QStringList names = partNames();
    qsizetype from = 0;
    // Each piece runs up to the next separator, which is 7 bytes long. For "A\n=====\nB": "A"
    // becomes xl/workbook.xml, from moves to 8, "B" becomes the rels part, and from becomes 16,
    // past the size of 9, which ends the loop. Anything after the sixth piece is ignored.
    for (int i = 0; i < names.size() && from <= input.size(); ++i) {
        qsizetype end = input.indexOf(kPartSeparator, from);
        if (end < 0) end = input.size();
        // An empty piece stands for a part the package does not have.
        if (end > from) parts.append({names[i], input.mid(from, end - from)});
        from = end + qsizetype(std::strlen(kPartSeparator));
    }
    const QByteArray package = packParts(parts);
    return readXlsx(reinterpret_cast<const uint8_t*>(package.constData()), size_t(package.size()));
}

}  // namespace WorkbookFuzz
