#pragma once

#include <memory>

#include "SheetStream.h"
#include "Workbook.h"

// An Excel 97-2003 workbook read by the helper velmor-xlsread in a process of
// its own, so that a file that makes freexl crash only ends the helper: the
// workbook is then refused as damaged. The sheets arrive whole and are kept.
class IsolatedXlsWorkbook : public Workbook {
public:
    static std::unique_ptr<Workbook> open(const QString& path, QString* error);
    // The helper beside the running program.
    static QString helperPath();

    QStringList sheetNames() const override { return read_.names; }
    std::optional<Sheet> readSheet(int index, QString* error) override;

private:
    explicit IsolatedXlsWorkbook(ReadWorkbook read) : read_(std::move(read)) {}

    ReadWorkbook read_;
};
