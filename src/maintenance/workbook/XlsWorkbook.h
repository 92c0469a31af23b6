#pragma once

#include <QByteArray>
#include <memory>

#include "Workbook.h"
#include "XlsGlobals.h"

// An Excel 97-2003 workbook (.xls; Excel 5 and 95 files too): the workbook
// stream of a compound file, its globals read when it opens and each sheet's
// records when that sheet is read.
class XlsWorkbook : public Workbook {
public:
    static std::unique_ptr<Workbook> fromBytes(QByteArray bytes, QString* error);

    QStringList sheetNames() const override { return names_; }
    std::optional<Sheet> readSheet(int index, QString* error) override;

private:
    XlsWorkbook(QByteArray stream, XlsGlobals globals);

    QByteArray stream_;
    XlsGlobals globals_;
    QStringList names_;
};
