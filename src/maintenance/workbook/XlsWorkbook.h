#pragma once

#include <memory>

#include "Workbook.h"

// An Excel 97-2003 workbook (.xls) read through freexl.
class XlsWorkbook : public Workbook {
public:
    static std::unique_ptr<Workbook> open(const QString& path, QString* error);
    ~XlsWorkbook() override;

    QStringList sheetNames() const override { return names_; }
    std::optional<Sheet> readSheet(int index, QString* error) override;

private:
    explicit XlsWorkbook(const void* handle) : handle_(handle) {}

    const void* handle_;
    QStringList names_;
};
