/*
 * Converts pictures between what an editor shows and what a record stores, and writes exported
 * picture files. forSave drops the folder and encodes a type 1 name as bitmap and anything else as
 * JPEG on white. fromRecord decodes the blob by the same name rule. readFile forces JPEG decoding
 * for type 2 names. exportFilter and exportFile share kExportFormats, whose order sets both the
 * filter order and the default format.
 */
#include "PictureStore.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "DisplayRules.h"

namespace {

// A failed write returns an empty array, so forSave hands back an empty blob rather than partial
// bytes.
QByteArray encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, format) ? bytes : QByteArray();
}

// A null variant that still carries the byte-array type, so a record with no picture gets a typed
// null.
QVariant noBlob() { return QVariant(QMetaType(QMetaType::QByteArray)); }

// Photos are kept opaque: a transparent PNG or GIF would come back black in JPEG.
QImage onWhite(const QImage& image) {
    // Drawing onto a white RGB32 canvas of the same size blends every transparent pixel with
    // white, so the result is opaque.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, image);
    return opaque;
}

struct ExportFormat {
    const char* filter;
    const char* writer;
    QStringList endings;  // the first is the one written
};

// The first entry is the fallback when neither the chosen filter nor the path's ending matches.
const ExportFormat kExportFormats[] = {
    {"Bitmap Files (*.jpg *.jpeg)", "JPG", {QStringLiteral("jpg"), QStringLiteral("jpeg")}},
    {"Bitmap Files (*.bmp)", "BMP", {QStringLiteral("bmp")}},
    {"Bitmap Files (*.png)", "PNG", {QStringLiteral("png")}},
};

}  // namespace

PictureStore::Stored PictureStore::forSave(const QImage& image, const QString& name) {
    // Only the file name is kept: a path ending in folder/face.png becomes face.png.
    QString fileName = QFileInfo(name.trimmed()).fileName();
    if (image.isNull()) return {noBlob(), fileName};
    const int type = ImageTypeOfFile(fileName);
    if (type == 1) return {encode(image, "BMP"), fileName};
    // A name of any type other than 1 or 2 is renamed, for example face.png to face.jpg. A name
    // with no base, such as .png, becomes photo.jpg.
    if (type != 2) {
        const QString base = QFileInfo(fileName).completeBaseName();
        fileName = (base.isEmpty() ? QStringLiteral("photo") : base) + QStringLiteral(".jpg");
    }
    return {encode(onWhite(image), "JPG"), fileName};
}

PictureStore::Loaded PictureStore::fromRecord(const QVariant& blob, const QString& fileName) {
    const int type = ImageTypeOfFile(fileName);
    // Any other type gives no picture even if the bytes would decode, because forSave only writes
    // these two.
    if (blob.isNull() || (type != 1 && type != 2)) return {};
    const QImage image = QImage::fromData(blob.toByteArray(), type == 1 ? "BMP" : "JPG");
    if (image.isNull()) return {};
    return {image, fileName};
}

QImage PictureStore::readFile(const QString& path) {
    QImageReader reader(path);
    // Setting the format makes a .jpg or .jpeg file decode as JPEG whatever its header suggests;
    // other names are left to the reader's detection.
    if (ImageTypeOfFile(path) == 2) reader.setFormat("jpeg");
    return reader.read();
}

QString PictureStore::exportFilter() {
    QStringList filters;
    for (const ExportFormat& f : kExportFormats) filters.append(QLatin1String(f.filter));
    return filters.join(QStringLiteral(";;"));
}

PictureStore::Exported PictureStore::exportFile(const QImage& image, const QString& path,
                                                const QString& chosenFilter) {
    const QFileInfo info(path);
    const ExportFormat* format = &kExportFormats[0];
    // The filter picks a format first, and a recognised ending in the path overrides it because
    // that loop runs second. For example, pic with the bitmap filter gives pic.bmp, and pic.png
    // with the JPEG filter is written as PNG.
    for (const ExportFormat& f : kExportFormats)
        if (chosenFilter == QLatin1String(f.filter)) format = &f;
    for (const ExportFormat& f : kExportFormats)
        if (f.endings.contains(info.suffix(), Qt::CaseInsensitive)) format = &f;
    // The ending is replaced by the format's first ending, so photo.jpeg is written as photo.jpg.
    const QString written = info.dir().filePath(info.completeBaseName() + u'.' + format->endings.first());
    const bool jpeg = qstrcmp(format->writer, "JPG") == 0;
    return {written, (jpeg ? onWhite(image) : image).save(written, format->writer)};
}
