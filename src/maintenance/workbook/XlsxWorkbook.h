#pragma once

#include <QByteArray>
#include <memory>

#include "DateStyles.h"
#include "Workbook.h"

class ZipParts;

// An Office Open workbook (.xlsx) read from its zip parts: the workbook part
// names the sheets, the shared strings hold the texts, the styles say which
// numbers are dates, and each sheet part is read as a stream.
class XlsxWorkbook : public Workbook {
public:
    static std::unique_ptr<Workbook> fromBytes(QByteArray bytes, QString* error);
    ~XlsxWorkbook() override;

    QStringList sheetNames() const override { return names_; }
    std::optional<Sheet> readSheet(int index, QString* error) override;

private:
    XlsxWorkbook() = default;
    bool load(QByteArray bytes, QString* error);

    std::unique_ptr<ZipParts> parts_;
    QStringList names_;
    QStringList sheetParts_;
    QStringList sharedStrings_;
    DateStyles styles_;
    bool epoch1904_ = false;
};
