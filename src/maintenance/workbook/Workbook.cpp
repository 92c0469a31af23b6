/*
 * Keeps each reason text in one place, so every reader that refuses a workbook for the same cause
 * reports it in the same words.
 */
#include "Workbook.h"

namespace WorkbookErrors {
QString notAWorkbook() { return QStringLiteral("不是Excel文件（只能导入 .xls 或 .xlsx 格式）"); }
QString damaged() { return QStringLiteral("Excel文件已损坏，无法读取"); }
QString tooLarge() { return QStringLiteral("Excel表格太大（超过一千六百万个单元格），请分成几个文件导入"); }
QString passwordProtected() { return QStringLiteral("Excel文件有密码保护，请先在Excel中取消密码"); }
QString oldFormat() {
    return QStringLiteral("不支持此旧版Excel文件格式，请在Excel中另存为Excel 97-2003或.xlsx格式后再导入");
}
}  // namespace WorkbookErrors
