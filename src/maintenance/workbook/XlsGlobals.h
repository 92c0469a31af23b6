#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "BiffRecords.h"
#include "DateStyles.h"

// What the first part of an Excel 97-2003 workbook stream (the globals) says
// about the whole workbook: its version and texts, its date system, the shared
// strings, which cell styles are dates, and where each worksheet's records lie.
struct XlsGlobals {
    struct Worksheet {
        QString name;
        // The sheet's records run from its BOF to its EOF, and never past the
        // start of the next sheet's records or the end of the stream.
        qsizetype from = 0;
        qsizetype end = 0;
    };

    BiffText text;
    bool epoch1904 = false;
    QStringList sharedStrings;
    DateStyles dateStyles;
    QList<Worksheet> worksheets;  // in the workbook's order; chart and macro sheets left out

    // Nothing, with the reason, for a stream that is damaged, protected by a
    // password or of a version older than Excel 5.
    static std::optional<XlsGlobals> read(const QByteArray& stream, QString* error);
};
