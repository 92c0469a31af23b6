#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// An OLE2 compound file, the container of an Excel 97-2003 workbook: a small
// file system of sectors chained through an allocation table, with a second,
// finer table (the mini stream) for streams under 4 KiB. Every sector number,
// chain and size comes from the file and is checked against the bytes present
// before it is used: a chain that loops or leaves the file makes it damaged.
class CompoundFile {
public:
    // Nothing, with the reason, when the bytes are no sound compound file.
    static std::optional<CompoundFile> open(QByteArray bytes, QString* error);

    // Whether the root storage holds a stream of that name (names compared without regard to case).
    bool contains(const QString& name) const;
    // The stream's bytes; nothing, with the reason, when it is missing, damaged or too large.
    std::optional<QByteArray> read(const QString& name, QString* error) const;

private:
    struct Stream {
        QString name;
        quint32 start = 0;
        quint64 size = 0;
    };

    CompoundFile() = default;
    bool load(QString* error);
    bool loadAllocationTable();
    bool loadStreams();
    // The sectors of the chain from `start` in `table`, every one below `count`; nothing when it loops or leaves them.
    static std::optional<QList<quint32>> chain(const QList<quint32>& table, quint32 start, quint32 count);
    // The first `size` bytes of the sectors (of `unit` bytes, the first at `first`) in
    // `source`; nothing when the sectors hold fewer.
    static std::optional<QByteArray> gather(const QByteArray& source, qsizetype unit, qsizetype first,
                                            const QList<quint32>& sectors, quint64 size);
    // The same for sectors of the file.
    std::optional<QByteArray> sectorBytes(const QList<quint32>& sectors, quint64 size) const;
    const Stream* find(const QString& name) const;

    QByteArray bytes_;
    qsizetype sectorSize_ = 512;
    quint32 sectorCount_ = 0;
    bool wideSizes_ = false;  // version 4 files keep 64-bit stream sizes
    quint32 miniCutoff_ = 4096;
    QList<quint32> fat_;
    QList<quint32> miniFat_;
    QByteArray miniStream_;
    QList<Stream> streams_;
};
