#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringDecoder>

// The records of an Excel 97-2003 workbook stream (BIFF): a two-byte id, a
// two-byte length and that many bytes. A record too long for its 8,224 bytes
// goes on in the CONTINUE records after it.
namespace BiffId {
enum : quint16 {
    Formula = 0x0006,
    Eof = 0x000A,
    DateMode = 0x0022,
    FilePass = 0x002F,
    Continue = 0x003C,
    CodePage = 0x0042,
    BoundSheet = 0x0085,
    MulRk = 0x00BD,
    Rstring = 0x00D6,
    Xf = 0x00E0,
    Sst = 0x00FC,
    LabelSst = 0x00FD,
    Number = 0x0203,
    Label = 0x0204,
    BoolErr = 0x0205,
    String = 0x0207,
    Rk = 0x027E,
    Format = 0x041E,
    Bof = 0x0809,
};
}  // namespace BiffId

struct BiffRecord {
    quint16 id = 0;
    QByteArrayView data;
};

// Walks the records between two offsets of a stream. A record whose length runs
// past the end makes the range damaged; nothing is read outside it.
class BiffCursor {
public:
    BiffCursor(QByteArrayView stream, qsizetype from, qsizetype end);

    // The next record; false at the end of the range or when the range is damaged.
    bool next(BiffRecord* record);
    bool damaged() const { return damaged_; }
    // The data of the CONTINUE records that follow the record last returned; the cursor moves past them.
    QList<QByteArrayView> takeContinues();

private:
    bool peek(BiffRecord* record) const;

    QByteArrayView stream_;
    qsizetype at_;
    qsizetype end_;
    bool damaged_ = false;
};

// Reads little-endian values and strings from a record's data and its CONTINUE
// records as one run. Reading past the end reads zeros and marks the reader
// failed, so a record is read whole and checked once with ok().
class BiffReader {
public:
    explicit BiffReader(QByteArrayView data) : segments_{data} {}
    explicit BiffReader(QList<QByteArrayView> segments) : segments_(std::move(segments)) {}

    quint8 u8();
    quint16 u16();
    quint32 u32();
    double f64();
    void skip(quint64 size);
    bool ok() const { return ok_; }
    bool atEnd() const;

    // A BIFF8 string: its character count (one or two bytes), a flags byte, then
    // the characters as Latin-1 bytes or UTF-16. In a CONTINUE the characters go on
    // after a fresh flags byte that may switch between the two. Rich-text runs and
    // the phonetic block after the characters are passed over.
    QString unicodeString(int countBytes);
    // A BIFF5 string: its byte count (one or two bytes), then the bytes in the workbook's code page.
    QByteArray byteString(int countBytes);

private:
    // Copies the next bytes (or passes over them when out is null), across CONTINUE boundaries.
    bool read(char* out, qsizetype size);
    // What is left of the current record or CONTINUE.
    QByteArrayView current() const;
    bool nextSegment();
    void appendCharacters(QString* text, quint32 count, bool wide);

    QList<QByteArrayView> segments_;
    qsizetype segment_ = 0;
    qsizetype at_ = 0;
    bool ok_ = true;
};

// The texts of a workbook as its version writes them: BIFF8 strings, or BIFF5
// bytes in the code page its CODEPAGE record names (GBK when it names none).
class BiffText {
public:
    explicit BiffText(bool biff8 = true) : biff8_(biff8) {}
    void setCodePage(int codePage);
    bool biff8() const { return biff8_; }
    QString read(BiffReader& reader, int countBytes);

private:
    bool biff8_;
    QStringDecoder decoder_{"GBK"};
};
