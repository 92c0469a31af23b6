#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <cstddef>
#include <cstdint>

// What the fuzz targets and the suite's mutation test feed to the workbook
// readers. Each opens the input as a workbook, reads every sheet and looks at
// every cell; a damaged input must end in an error text, never a crash (a
// refusal without a reason aborts). Each returns the sheets read whole, or -1
// when the workbook was refused.
namespace WorkbookFuzz {

// The input as the bytes of an .xls file.
int readXls(const uint8_t* data, size_t size);
// The input as the bytes of an .xlsx package.
int readXlsx(const uint8_t* data, size_t size);
// The input as the XML parts of an .xlsx package, separated by kPartSeparator in
// the order of kPartNames, packed into a zip first: mutations then reach the
// XML instead of being stopped by the zip's checksums.
int readXlsxParts(const uint8_t* data, size_t size);

inline constexpr const char* kPartSeparator = "\n=====\n";
QStringList partNames();
// The package of the named parts (stored, not compressed), with the fixed
// content types and package relationships every workbook has.
QByteArray packParts(const QList<QPair<QString, QByteArray>>& parts);

}  // namespace WorkbookFuzz
