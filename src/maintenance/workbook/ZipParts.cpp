/*
 * Opens a zip archive from a byte array held in memory and reads its entries by name, either whole
 * or as a sequential QIODevice. The ZipParts object keeps both the bytes and the archive that
 * reads from them, and every device it returns holds an open entry of that archive.
 */
#include "ZipParts.h"

#include <zip.h>

namespace {

// A part read as it is inflated; a damaged part ends the stream with an error.
class ZipPartDevice : public QIODevice {
public:
    // The device opens itself read-only on construction, so callers can read from it at once.
    explicit ZipPartDevice(zip_file_t* file) : file_(file) { QIODevice::open(QIODevice::ReadOnly); }
    ~ZipPartDevice() override { zip_fclose(file_); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const zip_int64_t n = zip_fread(file_, data, zip_uint64_t(maxSize));
        // A negative count from zip_fread sets the error string; QIODevice::read then returns -1,
        // which read() below treats as a failure.
        if (n < 0) setErrorString(QStringLiteral("damaged"));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* file_;
};

}  // namespace

std::unique_ptr<ZipParts> ZipParts::open(QByteArray bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The last flag 0 tells the source not to free the buffer, because the bytes stay owned by the
    // QByteArray moved into bytes_.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        // The source is freed here only when opening the archive failed.
        if (source) zip_source_free(source);
        return nullptr;
    }
    return std::unique_ptr<ZipParts>(new ZipParts(std::move(bytes), archive));
}

ZipParts::~ZipParts() { zip_discard(archive_); }

qint64 ZipParts::indexOf(const QString& name) const {
    // Names are matched without regard to case, so "XL/Workbook.xml" finds "xl/workbook.xml". A
    // name not present returns -1.
    return zip_name_locate(archive_, name.toUtf8().constData(), ZIP_FL_NOCASE);
}

bool ZipParts::contains(const QString& name) const { return indexOf(name) >= 0; }

std::optional<QByteArray> ZipParts::read(const QString& name, qint64 limit) const {
    const std::unique_ptr<QIODevice> part = stream(name);
    if (!part) return std::nullopt;
    QByteArray data;
    char buffer[65536];
    for (;;) {
        const qint64 n = part->read(buffer, sizeof buffer);
        // The size is checked before appending, so a part larger than limit is refused without
        // growing data beyond it.
        if (n < 0 || data.size() + n > limit) return std::nullopt;
        if (n == 0) return data;
        data.append(buffer, n);
    }
}

std::unique_ptr<QIODevice> ZipParts::stream(const QString& name) const {
    const qint64 index = indexOf(name);
    // A missing name gives index -1, which skips zip_fopen_index, so the result is nullptr.
    zip_file_t* file = index >= 0 ? zip_fopen_index(archive_, zip_uint64_t(index), 0) : nullptr;
    if (!file) return nullptr;
    return std::make_unique<ZipPartDevice>(file);
}
