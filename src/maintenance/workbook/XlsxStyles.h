#pragma once

#include <QByteArray>

#include "DateStyles.h"

namespace XlsxStyles {

// The date styles of an .xlsx workbook from its styles part; empty bytes (no
// part) give a workbook without date styles.
DateStyles parse(const QByteArray& stylesXml);

}  // namespace XlsxStyles
