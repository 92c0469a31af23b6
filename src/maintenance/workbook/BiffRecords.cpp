/*
 * Reads BIFF in three layers. BiffCursor walks record headers inside a byte range and collects
 * trailing CONTINUE records. BiffReader reads values and strings across a record and its CONTINUE
 * segments as if they were one run. BiffText chooses between BIFF8 strings and code-page bytes.
 * Failures stick: a damaged cursor returns no more records, and a reader that runs short stays
 * failed and yields zeros or empty strings.
 */
#include "BiffRecords.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

// from is clamped to 0 and end to the stream size, so no offset outside the stream is ever read.
BiffCursor::BiffCursor(QByteArrayView stream, qsizetype from, qsizetype end)
    : stream_(stream), at_(std::max<qsizetype>(from, 0)), end_(std::min(end, stream.size())) {}

bool BiffCursor::peek(BiffRecord* record) const {
    if (at_ + 4 > end_) return false;
    const quint16 length = qFromLittleEndian<quint16>(stream_.data() + at_ + 2);
    // A header whose length overruns the range is left unread; next treats this as damage.
    if (at_ + 4 + length > end_) return false;
    record->id = qFromLittleEndian<quint16>(stream_.data() + at_);
    record->data = stream_.sliced(at_ + 4, length);
    return true;
}

bool BiffCursor::next(BiffRecord* record) {
    if (damaged_) return false;
    // A few bytes too short for a record header are padding at the end of the stream.
    if (at_ + 4 > end_) return false;
    // The header is known to fit here, so peek fails only when the length overruns; that marks
    // damage and stops every later call.
    if (!peek(record)) {
        damaged_ = true;
        return false;
    }
    at_ += 4 + record->data.size();
    return true;
}

QList<QByteArrayView> BiffCursor::takeContinues() {
    QList<QByteArrayView> continues;
    BiffRecord record;
    // The id is checked before next, so the first record that is not a CONTINUE stays unread for
    // the caller.
    while (!damaged_ && at_ + 4 <= end_ && qFromLittleEndian<quint16>(stream_.data() + at_) == BiffId::Continue) {
        if (!next(&record)) break;
        continues.append(record.data);
    }
    return continues;
}

QByteArrayView BiffReader::current() const {
    return segment_ < segments_.size() ? segments_[segment_].sliced(at_) : QByteArrayView();
}

bool BiffReader::nextSegment() {
    if (segment_ + 1 >= segments_.size()) return false;
    ++segment_;
    at_ = 0;
    return true;
}

bool BiffReader::read(char* out, qsizetype size) {
    while (ok_ && size > 0) {
        const QByteArrayView here = current();
        // An exhausted segment moves the read to the next one; with none left the reader fails and
        // the loop ends.
        if (here.isEmpty()) {
            ok_ = nextSegment();
            continue;
        }
        const qsizetype n = std::min(size, here.size());
        if (out) {
            std::memcpy(out, here.data(), size_t(n));
            out += n;
        }
        at_ += n;
        size -= n;
    }
    return ok_;
}

quint8 BiffReader::u8() {
    char b = 0;
    return read(&b, 1) ? quint8(b) : 0;
}

quint16 BiffReader::u16() {
    char b[2] = {};
    return read(b, 2) ? qFromLittleEndian<quint16>(b) : 0;
}

quint32 BiffReader::u32() {
    char b[4] = {};
    return read(b, 4) ? qFromLittleEndian<quint32>(b) : 0;
}

double BiffReader::f64() {
    char b[8] = {};
    if (!read(b, 8)) return 0;
    const quint64 bits = qFromLittleEndian<quint64>(b);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void BiffReader::skip(quint64 size) {
    // Skipped in steps, so a length from the file that runs past the data fails instead of wrapping.
    while (ok_ && size > 0) {
        // Each step is at most 2^30 bytes, which fits qsizetype; a short read sets ok_ false and
        // ends the loop.
        const qsizetype step = qsizetype(std::min<quint64>(size, 1u << 30));
        read(nullptr, step);
        size -= quint64(step);
    }
}

bool BiffReader::atEnd() const { return current().isEmpty() && segment_ + 1 >= segments_.size(); }

void BiffReader::appendCharacters(QString* text, quint32 count, bool wide) {
    text->reserve(std::min<qsizetype>(count, current().size()));
    while (ok_ && count > 0) {
        const QByteArrayView here = current();
        if (here.isEmpty()) {
            // The characters go on in the next CONTINUE, after a flags byte of their own.
            ok_ = nextSegment();
            // If there was no next segment, ok_ is already false, so u8 reads nothing and the
            // flags come out as 0.
            wide = u8() & 0x01;
            continue;
        }
        // n counts whole characters in what is left: 7 bytes of UTF-16 give 3.
        const qsizetype n = std::min<qsizetype>(count, wide ? here.size() / 2 : here.size());
        if (n == 0) {  // half a character left before the record ends
            ok_ = false;
            return;
        }
        if (wide) {
            for (qsizetype i = 0; i < n; ++i) text->append(QChar(qFromLittleEndian<quint16>(here.data() + 2 * i)));
        } else {
            text->append(QLatin1StringView(here.data(), n));
        }
        at_ += wide ? 2 * n : n;
        count -= quint32(n);
    }
}

QString BiffReader::unicodeString(int countBytes) {
    const quint32 count = countBytes == 1 ? u8() : u16();
    // An empty string at the end of a record sometimes comes without its flags byte.
    if (count == 0 && atEnd()) return {};
    const quint8 flags = u8();
    // The run count and phonetic size come before the characters while their data follows them, so
    // both are skipped afterwards, at 4 bytes per run.
    const quint16 runs = flags & 0x08 ? u16() : 0;
    const quint32 phonetic = flags & 0x04 ? u32() : 0;
    QString text;
    appendCharacters(&text, count, flags & 0x01);
    skip(quint64(runs) * 4);
    skip(phonetic);
    // A short read anywhere in the string gives an empty text.
    return ok_ ? text : QString();
}

QByteArray BiffReader::byteString(int countBytes) {
    const quint16 count = countBytes == 1 ? u8() : u16();
    QByteArray bytes(count, Qt::Uninitialized);
    return read(bytes.data(), bytes.size()) ? bytes : QByteArray();
}

void BiffText::setCodePage(int codePage) {
    QByteArray name;
    // Pages 1250 to 1258 become windows-NNNN directly; each other listed page becomes the codec
    // named beside it.
    if (codePage >= 1250 && codePage <= 1258) name = "windows-" + QByteArray::number(codePage);
    else if (codePage == 32769) name = "windows-1252";
    else if (codePage == 936) name = "GBK";
    else if (codePage == 950) name = "Big5";
    else if (codePage == 932) name = "Shift_JIS";
    else if (codePage == 949) name = "windows-949";
    else if (codePage == 874) name = "windows-874";
    else if (codePage == 437 || codePage == 850) name = "IBM" + QByteArray::number(codePage);
    else if (codePage == 367) name = "US-ASCII";
    else if (codePage == 10000 || codePage == 32768) name = "macintosh";
    // An unlisted page, or a codec Qt does not have, keeps the current decoder, which is GBK from
    // construction.
    if (name.isEmpty()) return;
    QStringDecoder decoder(name.constData());
    if (decoder.isValid()) decoder_ = std::move(decoder);
}

QString BiffText::read(BiffReader& reader, int countBytes) {
    if (biff8_) return reader.unicodeString(countBytes);
    const QByteArray bytes = reader.byteString(countBytes);
    // resetState keeps a partial multibyte sequence at the end of one string from carrying into
    // the next.
    decoder_.resetState();
    return decoder_.decode(bytes);
}
