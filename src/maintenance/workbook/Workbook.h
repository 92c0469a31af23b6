#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "Sheet.h"

// A workbook opened for reading: the Excel 97-2003 format (.xls, a compound
// file) or the Office Open format (.xlsx, read from its zip parts). Which one
// a file is comes from its content, not its name: a workbook saved as .xlsx and
// renamed .xls still opens.
class Workbook {
public:
    virtual ~Workbook() = default;

    // Nothing, with the reason in *error, for a file that is missing, unreadable,
    // damaged, protected by a password or no workbook at all.
    static std::unique_ptr<Workbook> open(const QString& path, QString* error);
    // The same for a file's bytes.
    static std::unique_ptr<Workbook> fromBytes(QByteArray bytes, QString* error);

    // The worksheets' names in the workbook's order.
    virtual QStringList sheetNames() const = 0;
    // Reads the sheet at that position; nothing, with the reason, when its data is damaged.
    virtual std::optional<Sheet> readSheet(int index, QString* error) = 0;
};

// The reason texts the readers give.
namespace WorkbookErrors {
QString notAWorkbook();
QString damaged();
QString tooLarge();
QString passwordProtected();
QString oldFormat();
}  // namespace WorkbookErrors
