#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "Sheet.h"

// A workbook read whole by the reading helper (velmor-xlsread), as it hands it
// back: every sheet, or the reason the workbook or a sheet could not be read.
struct ReadWorkbook {
    QString error;  // non-empty: the workbook was refused
    QStringList names;
    QList<Sheet> sheets;       // in the order of names
    QStringList sheetErrors;   // non-empty where a sheet could not be read
};

namespace SheetStream {

QByteArray encode(const ReadWorkbook& book);
// Nothing when the bytes are not a whole, well-formed encoding (a helper that
// died midway leaves a cut-off stream).
std::optional<ReadWorkbook> decode(const QByteArray& bytes);

}  // namespace SheetStream
