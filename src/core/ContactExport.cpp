/*
 * Lists the trainees an operator may see and writes each one's name with either the phone or the
 * ID number to a text file. everyTrainee() builds the query restricted by traineeScopeCondition().
 * write() reads the rows by column name into a partial file and renames it over the target only
 * once the whole file is written and flushed.
 */
#include "ContactExport.h"

#include <QFile>
#include <QStringEncoder>

#include "AppHome.h"
#include "FileReplace.h"
#include "TraineeScope.h"

namespace ContactExport {

QString valueColumn(Mode mode) { return mode == IdNumbers ? QStringLiteral("F_SFZcode") : QStringLiteral("F_LXphone"); }

QString caption(Mode mode) {
    return mode == IdNumbers ? QStringLiteral("导出学员身份证号") : QStringLiteral("导出学员联系方式");
}

QString targetPath(const AppHome& home, const QString& typedName) {
    return home.filePath(typedName.trimmed() + QStringLiteral(".txt"));
}

SqlStatement everyTrainee(Mode mode, const OperatorValues& viewer) {
    SqlStatement s;
    // "where 1 = 1" lets andCondition() append its "and ..." whether or not a scope applies.
    s.add(QStringLiteral("select F_name, ") + valueColumn(mode) + QStringLiteral(" from T_employee where 1 = 1 "));
    s.andCondition(traineeScopeCondition(viewer));
    s.add(QStringLiteral("order by F_ID"));
    return s;
}

bool write(const ReportSource& rows, Mode mode, const QString& target, const std::function<void(int)>& progress,
           QString* error) {
    const int name = rows.columnIndex(QStringLiteral("F_name"));
    const int value = rows.columnIndex(valueColumn(mode));
    const QString partial = partFilePath(target);
    QFile file(partial);
    // The error text is taken before close, then the partial file is deleted, so the target is
    // never touched.
    const auto failed = [&] {
        if (error) *error = file.errorString();
        file.close();
        QFile::remove(partial);
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return failed();
    QStringEncoder encoder("GB18030");
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString text = rows.valueAt(row, name).toString() + QStringLiteral(" - ") +
                             rows.valueAt(row, value).toString() + QStringLiteral("\r\n");
        if (file.write(encoder.encode(text)) < 0) return failed();
        if (progress) progress(row + 1);
    }
    // Flushing before close makes a late write error surface here rather than go unnoticed.
    if (!file.flush()) return failed();
    file.close();
    return moveIntoPlace(partial, target, error);
}

}  // namespace ContactExport
