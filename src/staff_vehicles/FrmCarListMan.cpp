/*
 * Builds the vehicle file window by filling one ListWindowDescription for the CarList table and
 * handing it to the flagged list frame, with "包含已停用" as the caption of its flag option. The
 * description carries the select, ordering, grid columns, search fields, value-list types, report
 * template and the editor opened for a row. run shows a window modally, and deleteQuestion words
 * the delete confirmation from the current row.
 */
#include "FrmCarListMan.h"

#include "CommandRegistry.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "DispFormPos.h"
#include "FrmCarListEdit.h"
#include "ReportTemplates.h"
#include "StaffVehicleLists.h"
#include "TableColumns.h"
#include "TraineeRecordColumns.h"

namespace {

ListWindowDescription vehicleList(TdmData& dm) {
    ListWindowDescription d;
    d.objectName = QStringLiteral("TfrmCarListMan");
    d.caption = QStringLiteral("车辆档案管理");
    // The always-true (1=1) leaves the statement ready for conditions joined with "and". The
    // column list is read from the database's own CarList columns.
    d.selectSql = QStringLiteral("select %1 from CarList where (1=1) ")
                      .arg(TableColumns::selectList(dm.database(), QStringLiteral("CarList")));
    d.orderBy = QStringLiteral("F_code");
    d.columns = vehicleColumns();
    d.searchFields = listSearchFields({{"车辆车牌", "F_code"},
                                       {"发动机号", "F_FDJcode"},
                                       {"车 架 号", "F_CJcode"},
                                       {"座    位", "F_ZuoWei"},
                                       {"油    耗", "F_YouHao"},
                                       {"备    注", "F_memo1"}});
    d.listTypes = vehicleListTypes();
    d.layoutKey = QStringLiteral("carman");
    d.reportTemplate = ReportTemplates::vehicleList;
    d.exportTitle = QStringLiteral("车辆档案统计");
    d.table = QStringLiteral("CarList");
    d.openEditor = &FileRecordEditor::open<TfrmCarListEdit>;
    return d;
}

}  // namespace

TfrmCarListMan::TfrmCarListMan(TdmData& dm, QWidget* parent)
    : FlaggedListWindow(dm, vehicleList(dm), QStringLiteral("包含已停用"), parent) {}

void TfrmCarListMan::run(const CommandContext& context) {
    TfrmCarListMan window(context.dm, context.parent);
    DispFormPos(&window, 0);
    window.exec();
}

// The question names the row's F_name, which on CarList is the brand (the grid's 车辆品牌 column), not
// the plate in F_code.
QString TfrmCarListMan::deleteQuestion() const {
    return QStringLiteral("真的要删除车辆品牌为 \"") + grid()->value(QStringLiteral("F_name")).toString() +
           QStringLiteral("\" 的车辆档案资料吗？");
}
