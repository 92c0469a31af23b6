/*
 * Encodes a ReadWorkbook as one QDataStream byte run for the helper to write, and decodes it on
 * the receiving side. Both ends must use the same stream version and the same field order: magic,
 * workbook error, names, sheet count, then for each sheet its error, name, headings, row count and
 * rows, then the end marker. Decoding checks every count and the end marker, so a stream that is
 * cut short or padded yields nothing.
 */
#include "SheetStream.h"

#include <QDataStream>
#include <QIODevice>

namespace SheetStream {

namespace {

constexpr quint32 kMagic = 0x56584C53;  // "VXLS"
constexpr quint32 kEnd = 0x454E4421;    // "END!": the helper got to the end

void writeList(QDataStream& out, const QStringList& list) {
    out << qint32(list.size());
    for (const QString& text : list) out << text;
}

// A count is believed only when what is left could hold that many entries (four
// bytes at the least each), so damaged data never asks for a huge allocation.
bool readCount(QDataStream& in, qint32* count) {
    in >> *count;
    const qint64 left = in.device()->size() - in.device()->pos();
    return in.status() == QDataStream::Ok && *count >= 0 && *count <= left / 4;
}

bool readList(QDataStream& in, QStringList* list) {
    qint32 count = 0;
    if (!readCount(in, &count)) return false;
    list->reserve(count);
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString text;
        in >> text;
        list->append(std::move(text));
    }
    return in.status() == QDataStream::Ok;
}

}  // namespace

QByteArray encode(const ReadWorkbook& book) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << book.error;
    writeList(out, book.names);
    out << qint32(book.sheets.size());
    for (qsizetype i = 0; i < book.sheets.size(); ++i) {
        const Sheet& sheet = book.sheets[i];
        // A sheet with no entry in sheetErrors is written with an empty error.
        out << book.sheetErrors.value(i) << sheet.name;
        writeList(out, sheet.headings);
        out << qint32(sheet.rows.size());
        for (const QStringList& row : sheet.rows) writeList(out, row);
    }
    out << kEnd;
    return bytes;
}

std::optional<ReadWorkbook> decode(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    ReadWorkbook book;
    quint32 magic = 0, end = 0;
    qint32 sheets = 0;
    in >> magic >> book.error;
    // Each name needs exactly one encoded sheet; a sheet count that differs from the number of
    // names is refused.
    if (in.status() != QDataStream::Ok || magic != kMagic || !readList(in, &book.names) ||
        !readCount(in, &sheets) || sheets != book.names.size())
        return std::nullopt;
    for (qint32 s = 0; s < sheets; ++s) {
        Sheet sheet;
        QString error;
        qint32 rows = 0;
        in >> error >> sheet.name;
        // A failed read of the error or the name shows up here, because readList checks the stream
        // status before anything else.
        if (!readList(in, &sheet.headings) || !readCount(in, &rows)) return std::nullopt;
        sheet.rows.reserve(rows);
        for (qint32 r = 0; r < rows; ++r) {
            QStringList row;
            if (!readList(in, &row)) return std::nullopt;
            sheet.rows.append(std::move(row));
        }
        book.sheets.append(std::move(sheet));
        book.sheetErrors.append(error);
    }
    in >> end;
    // The stream must end exactly after the marker; trailing bytes are refused just like missing
    // ones.
    if (in.status() != QDataStream::Ok || end != kEnd || !in.atEnd()) return std::nullopt;
    return book;
}

}  // namespace SheetStream
