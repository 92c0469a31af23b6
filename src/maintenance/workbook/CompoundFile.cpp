/*
 * Parses a compound file held in memory and reads named streams from it. open takes the bytes and
 * runs load, which checks the header, builds the sector allocation table, pulls in the mini stream
 * and walks the directory to list stream entries. read later uses the mini or the regular chain,
 * depending on the stream's size against the cutoff, and gathers the bytes. Sector numbers and
 * lengths taken from the file are range-checked, and a failure is reported as damaged, not a
 * workbook, or too large.
 */
#include "CompoundFile.h"

#include <QtEndian>

#include "Workbook.h"

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr qsizetype kHeaderSize = 512;
constexpr qsizetype kEntrySize = 128;
constexpr qsizetype kMiniSectorSize = 64;
constexpr int kHeaderFatSectors = 109;
// The largest stream read whole; a workbook stream past it is refused as too large.
constexpr quint64 kStreamLimit = 512ull * 1024 * 1024;

// Only stream entries are listed and only the first entry is checked for the root type; entries of
// any other type are walked through but not listed.
enum EntryType : quint8 { kStreamEntry = 2, kRootEntry = 5 };

quint16 u16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint64 u64(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint64>(b.constData() + at); }

// The 32-bit numbers of a run of whole sectors (allocation tables).
void appendNumbers(QList<quint32>* numbers, const QByteArray& bytes, qsizetype from, qsizetype size) {
    // A trailing piece shorter than 4 bytes is ignored.
    for (qsizetype at = from; at + 4 <= from + size; at += 4) numbers->append(u32(bytes, at));
}

}  // namespace

std::optional<CompoundFile> CompoundFile::open(QByteArray bytes, QString* error) {
    CompoundFile file;
    file.bytes_ = std::move(bytes);
    if (!file.load(error)) return std::nullopt;
    return file;
}

bool CompoundFile::load(QString* error) {
    const auto fail = [error] {
        if (error) *error = WorkbookErrors::damaged();
        return false;
    };
    // The file must hold a full 512-byte header and begin with the signature bytes.
    if (bytes_.size() < kHeaderSize || !bytes_.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")))
        return fail();
    const quint16 sectorShift = u16(bytes_, 30);
    // Only sector shifts 9 and 12 pass, which gives 512- or 4096-byte sectors.
    if (u16(bytes_, 28) != 0xFFFE || (sectorShift != 9 && sectorShift != 12) || u16(bytes_, 32) != 6) return fail();
    sectorSize_ = qsizetype(1) << sectorShift;
    // A value of 4 or more at offset 26 makes stream sizes 64-bit; otherwise only 32 bits are
    // read.
    wideSizes_ = u16(bytes_, 26) >= 4;
    miniCutoff_ = u32(bytes_, 56);
    // The header takes the first sector; a last sector cut short still counts.
    sectorCount_ = bytes_.size() > sectorSize_ ? quint32((bytes_.size() - 1) / sectorSize_) : 0;
    // For sectorCount_: a 2,048-byte file with 512-byte sectors has 3 sectors after the header,
    // and 2,049 bytes gives 4, the last one partial.
    if (!loadAllocationTable() || !loadStreams()) return fail();
    return true;
}

bool CompoundFile::loadAllocationTable() {
    // The sectors of the allocation table: the first 109 listed in the header, the
    // rest in a chain of list sectors whose last number links to the next one.
    const quint32 tableSectors = u32(bytes_, 44);
    // More table sectors than the file holds cannot be valid, and this also bounds the loops
    // below.
    if (tableSectors > sectorCount_) return false;
    QList<quint32> tableAt;
    for (int i = 0; i < kHeaderFatSectors && quint32(tableAt.size()) < tableSectors; ++i)
        tableAt.append(u32(bytes_, 76 + 4 * i));
    quint32 list = u32(bytes_, 68);
    for (quint32 steps = 0; quint32(tableAt.size()) < tableSectors; ++steps) {
        // steps allows one visit per sector, so a list chain that loops fails instead of spinning.
        if (list >= sectorCount_ || steps >= sectorCount_) return false;
        const qsizetype at = (qsizetype(list) + 1) * sectorSize_;
        if (at + sectorSize_ > bytes_.size()) return false;
        // Stopping before the last four bytes leaves them out of the table, since they hold the
        // link to the next list sector.
        for (qsizetype i = 0; i + 4 < sectorSize_ && quint32(tableAt.size()) < tableSectors; i += 4)
            tableAt.append(u32(bytes_, at + i));
        list = u32(bytes_, at + sectorSize_ - 4);
    }
    fat_.reserve(qsizetype(tableSectors) * (sectorSize_ / 4));
    for (const quint32 sector : tableAt) {
        const qsizetype at = (qsizetype(sector) + 1) * sectorSize_;
        if (sector >= sectorCount_ || at + sectorSize_ > bytes_.size()) return false;
        appendNumbers(&fat_, bytes_, at, sectorSize_);
    }
    return true;
}

bool CompoundFile::loadStreams() {
    const std::optional<QList<quint32>> directorySectors = chain(fat_, u32(bytes_, 48), sectorCount_);
    // An empty directory chain is refused because entry 0 must be the root.
    if (!directorySectors || directorySectors->isEmpty()) return false;
    const std::optional<QByteArray> directory =
        sectorBytes(*directorySectors, quint64(directorySectors->size()) * quint64(sectorSize_));
    if (!directory) return false;
    // Entries round down; with 512-byte sectors each directory sector holds 4.
    const qsizetype entries = directory->size() / kEntrySize;
    if (quint8(directory->at(66)) != kRootEntry) return false;

    const std::optional<QList<quint32>> miniFatSectors = chain(fat_, u32(bytes_, 60), sectorCount_);
    if (!miniFatSectors) return false;
    // Without a mini FAT the mini table and mini stream stay empty.
    if (!miniFatSectors->isEmpty()) {
        const std::optional<QByteArray> table =
            sectorBytes(*miniFatSectors, quint64(miniFatSectors->size()) * quint64(sectorSize_));
        if (!table) return false;
        appendNumbers(&miniFat_, *table, 0, table->size());
        // The root entry's stream is the mini stream that the small streams live in.
        const quint64 miniSize = wideSizes_ ? u64(*directory, 120) : u32(*directory, 120);
        const std::optional<QList<quint32>> miniSectors = chain(fat_, u32(*directory, 116), sectorCount_);
        if (!miniSectors) return false;
        std::optional<QByteArray> mini = sectorBytes(*miniSectors, miniSize);
        if (!mini) return false;
        miniStream_ = std::move(*mini);
    }

    // The root's children form a tree through their left and right siblings; a
    // damaged file may link it into a loop, so each entry is visited once.
    QList<bool> seen(entries, false);
    // The walk starts at the root's child and stacks each entry's two sibling links; numbers out
    // of range or already seen are skipped.
    QList<quint32> pending{u32(*directory, 76)};
    while (!pending.isEmpty()) {
        const quint32 index = pending.takeLast();
        if (index >= quint32(entries) || seen[index]) continue;
        seen[index] = true;
        const qsizetype at = qsizetype(index) * kEntrySize;
        // Siblings are queued before the type check, so the walk passes through entries that are
        // not streams; only the root's child link is followed, so entries below other entries'
        // children are not listed.
        pending << u32(*directory, at + 68) << u32(*directory, at + 72);
        if (quint8(directory->at(at + 66)) != kStreamEntry) continue;
        const quint16 nameBytes = u16(*directory, at + 64);
        // The name size counts bytes including a terminating character: 18 bytes give 8
        // characters, and a size outside 2 to 64 gives an empty name.
        const qsizetype nameLength = nameBytes >= 2 && nameBytes <= 64 ? nameBytes / 2 - 1 : 0;
        QString name(nameLength, Qt::Uninitialized);
        for (qsizetype i = 0; i < nameLength; ++i) name[i] = QChar(u16(*directory, at + 2 * i));
        streams_.append({name, u32(*directory, at + 116),
                         wideSizes_ ? u64(*directory, at + 120) : quint64(u32(*directory, at + 120))});
    }
    return true;
}

std::optional<QList<quint32>> CompoundFile::chain(const QList<quint32>& table, quint32 start, quint32 count) {
    QList<quint32> sectors;
    // A start equal to kEndOfChain gives an empty list; each sector is checked against count and
    // the table size before table[sector] is read.
    for (quint32 sector = start; sector != kEndOfChain; sector = table[sector]) {
        // A chain longer than the sectors there are has come back on itself.
        if (sector >= count || sector >= quint32(table.size()) || quint32(sectors.size()) >= count) return std::nullopt;
        sectors.append(sector);
    }
    return sectors;
}

std::optional<QByteArray> CompoundFile::gather(const QByteArray& source, qsizetype unit, qsizetype first,
                                               const QList<quint32>& sectors, quint64 size) {
    // The size may not exceed what the sectors hold; a smaller size takes only the first bytes, so
    // 1,000 bytes over 512-byte sectors take 512 and then 488.
    if (size > quint64(sectors.size()) * quint64(unit)) return std::nullopt;
    QByteArray data;
    data.reserve(qsizetype(size));
    for (const quint32 sector : sectors) {
        const qsizetype left = qsizetype(size) - data.size();
        if (left == 0) break;
        const qsizetype at = first + qsizetype(sector) * unit;
        const qsizetype take = std::min(left, unit);
        if (at + take > source.size()) return std::nullopt;  // the data ends inside the sector
        data.append(source.constData() + at, take);
    }
    return data;
}

std::optional<QByteArray> CompoundFile::sectorBytes(const QList<quint32>& sectors, quint64 size) const {
    // Sector 0 follows the header, which takes a sector of its own.
    return gather(bytes_, sectorSize_, sectorSize_, sectors, size);
}

const CompoundFile::Stream* CompoundFile::find(const QString& name) const {
    // Names compare case-insensitively, and the first match wins when two entries share a name.
    for (const Stream& stream : streams_)
        if (stream.name.compare(name, Qt::CaseInsensitive) == 0) return &stream;
    return nullptr;
}

bool CompoundFile::contains(const QString& name) const { return find(name) != nullptr; }

std::optional<QByteArray> CompoundFile::read(const QString& name, QString* error) const {
    const auto fail = [error](const QString& reason) -> std::optional<QByteArray> {
        if (error) *error = reason;
        return std::nullopt;
    };
    const Stream* stream = find(name);
    if (!stream) return fail(WorkbookErrors::notAWorkbook());
    if (stream->size > kStreamLimit) return fail(WorkbookErrors::tooLarge());
    std::optional<QByteArray> data;
    // Streams below the cutoff live in the mini stream in 64-byte units; the count rounds up, so a
    // 130-byte mini stream has 3.
    if (stream->size < miniCutoff_) {
        const quint32 miniSectors = quint32((miniStream_.size() + kMiniSectorSize - 1) / kMiniSectorSize);
        if (const std::optional<QList<quint32>> sectors = chain(miniFat_, stream->start, miniSectors))
            data = gather(miniStream_, kMiniSectorSize, 0, *sectors, stream->size);
    } else if (const std::optional<QList<quint32>> sectors = chain(fat_, stream->start, sectorCount_)) {
        data = sectorBytes(*sectors, stream->size);
    }
    // A broken chain, or a size larger than its sectors, is reported as damage.
    if (!data) return fail(WorkbookErrors::damaged());
    return data;
}
