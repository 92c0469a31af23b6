/*
 * Builds the staff file window by filling one ListWindowDescription for the EmpList table and
 * handing it to the flagged list frame, with "包含已离职" as the caption of its flag option. Ordering,
 * grid columns, search fields, value-list types, report template and the TfrmEmpListEdit editor
 * all travel in that description. run shows a window modally, and deleteQuestion names the current
 * row's person.
 */
#include "FrmEmpListMan.h"

#include "CommandRegistry.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "DispFormPos.h"
#include "FrmEmpListEdit.h"
#include "ReportTemplates.h"
#include "StaffVehicleLists.h"
#include "TableColumns.h"
#include "TraineeRecordColumns.h"

namespace {

ListWindowDescription staffList(TdmData& dm) {
    ListWindowDescription d;
    d.objectName = QStringLiteral("TfrmEmpListMan");
    d.caption = QStringLiteral("员工资料管理");
    // The always-true (1=1) leaves the statement ready for conditions joined with "and"; the
    // column list comes from the database's EmpList columns.
    d.selectSql = QStringLiteral("select %1 from EmpList where (1=1) ")
                      .arg(TableColumns::selectList(dm.database(), QStringLiteral("EmpList")));
    d.orderBy = QStringLiteral("F_code");
    d.columns = staffListColumns();
    d.searchFields = listSearchFields({{"编    号", "F_code"},
                                       {"姓    名", "F_name"},
                                       {"电    话", "F_phone"},
                                       {"身份证号", "F_SFZcode"},
                                       {"住    址", "F_address"},
                                       {"籍    贯", "F_JGaddress"},
                                       {"特    长", "F_TCmem"},
                                       {"备    注", "F_memo1"}});
    // The types pair each value list with the EmpList column a chosen value narrows.
    d.listTypes = staffListTypes();
    d.layoutKey = QStringLiteral("empman");
    d.reportTemplate = ReportTemplates::staffList;
    d.exportTitle = QStringLiteral("员工档案资料");
    d.table = QStringLiteral("EmpList");
    d.openEditor = &FileRecordEditor::open<TfrmEmpListEdit>;
    return d;
}

}  // namespace

TfrmEmpListMan::TfrmEmpListMan(TdmData& dm, QWidget* parent)
    : FlaggedListWindow(dm, staffList(dm), QStringLiteral("包含已离职"), parent) {}

void TfrmEmpListMan::run(const CommandContext& context) {
    TfrmEmpListMan window(context.dm, context.parent);
    DispFormPos(&window, 0);
    window.exec();
}

QString TfrmEmpListMan::deleteQuestion() const {
    // On EmpList, F_name is the person's name, so the question names who is deleted.
    return QStringLiteral("真的要删除员工 \"") + grid()->value(QStringLiteral("F_name")).toString() +
           QStringLiteral("\" 的资料吗？");
}
