#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>

struct zip;
struct zip_file;

// The parts of a zip package held in memory (an .xlsx workbook), read by name.
class ZipParts {
public:
    // Nothing when the bytes are no readable zip archive.
    static std::unique_ptr<ZipParts> open(QByteArray bytes);
    ~ZipParts();
    ZipParts(const ZipParts&) = delete;
    ZipParts& operator=(const ZipParts&) = delete;

    bool contains(const QString& name) const;
    // The whole part, or nothing when it is missing, damaged or larger than `limit` bytes.
    std::optional<QByteArray> read(const QString& name, qint64 limit) const;
    // The part as a stream, for parts too large to hold whole; nullptr when missing.
    std::unique_ptr<QIODevice> stream(const QString& name) const;

private:
    ZipParts(QByteArray bytes, zip* archive) : bytes_(std::move(bytes)), archive_(archive) {}
    qint64 indexOf(const QString& name) const;

    QByteArray bytes_;  // the archive reads from these bytes
    zip* archive_;
};
