/*
 * Describes the make-up exam list to the generic TListWindow. The description covers its
 * statement, columns, search fields, navigation lists, report and export names, the table rows are
 * deleted from, and the editor hook. The class itself adds only the operator's scope condition and
 * the delete question. run shows the window modally from a command.
 */
#include "FrmBKrecMan.h"

#include "CommandRegistry.h"
#include "CurrentOperator.h"
#include "DataGrid.h"
#include "DispFormPos.h"
#include "MakeUpEditors.h"
#include "ReportTemplates.h"
#include "TraineeRecordColumns.h"
#include "TraineeScope.h"

namespace {

ListWindowDescription makeUpList() {
    ListWindowDescription d;
    d.objectName = QStringLiteral("TfrmBKrecMan");
    d.caption = QStringLiteral("学员补考管理");
    // Each make-up record is joined to trainee rows by link number. The left join keeps records
    // whose trainee row is gone, with the trainee columns empty. The trailing "where (1=1)" lets
    // conditions be appended, each beginning with "and".
    d.selectSql = QStringLiteral("select ") + traineeSelectList() +
                  QStringLiteral(", bk.F_ID,bk.F_ItemName,bk.F_BKdate,bk.F_IFtg,bk.F_FZemp,bk.F_memo1,bk.F_editdate, "
                                 "bk.F_operName FROM T_BKrec as bk Left join T_employee as t on t.F_mainID = bk.F_mainID "
                                 "where (1=1) ");
    d.orderBy = QStringLiteral("bk.F_BKdate");
    d.dateColumn = QStringLiteral("bk.F_BKdate");
    d.dateCaption = QStringLiteral("补考日期：自");
    d.columns = traineeGridColumns() + makeUpRecordColumns();
    d.searchFields = traineeSearchFields(QStringLiteral("bk.F_memo1"));
    // Each entry pairs a caption, a list title and a code type with the column it filters. The
    // first four filter trainee columns, and the last two filter the make-up record itself. 业 务 员
    // and 负 责 人 both read the "empname" codes.
    d.listTypes = {
        {codeValues(QStringLiteral("报考类型"), QStringLiteral("报考车型"), "bkcartype"), QStringLiteral("t.F_BKcarType")},
        {codeValues(QStringLiteral("教 练 员"), QStringLiteral("教 练 员"), "jlemp"), QStringLiteral("t.F_JLemp")},
        {codeValues(QStringLiteral("车牌号码"), QStringLiteral("车牌号码"), "cpcode"), QStringLiteral("t.F_CPcode")},
        {codeValues(QStringLiteral("业 务 员"), QStringLiteral("业 务 员"), "empname"), QStringLiteral("t.F_empName")},
        {codeValues(QStringLiteral("补考项目"), QStringLiteral("补考项目"), "itemname"), QStringLiteral("bk.F_itemName")},
        {codeValues(QStringLiteral("负 责 人"), QStringLiteral("负 责 人"), "empname"), QStringLiteral("bk.F_FZemp")}};
    d.layoutKey = QStringLiteral("bkrecman");
    d.reportTemplate = ReportTemplates::makeupList;
    d.exportTitle = QStringLiteral("补考记录列表");
    d.table = QStringLiteral("t_BKrec");
    d.openEditor = &openMakeUpEditor;
    return d;
}

}  // namespace

TfrmBKrecMan::TfrmBKrecMan(TdmData& dm, QWidget* parent) : TListWindow(dm, makeUpList(), parent) {}

void TfrmBKrecMan::run(const CommandContext& context) {
    TfrmBKrecMan window(context.dm, context.parent);
    DispFormPos(&window, 0);
    window.exec();
}

// The scope is tested on the trainee's salesman column, so a record is listed only when its
// trainee falls within the current operator's scope.
SqlStatement TfrmBKrecMan::memberCondition() const {
    return traineeScopeCondition(currentOperator(), QStringLiteral("t.F_empName"));
}

QString TfrmBKrecMan::deleteQuestion() const {
    return QStringLiteral("真的要删除补考项目为 ") + grid()->value(QStringLiteral("F_ItemName")).toString() +
           QStringLiteral(" 补考记录吗？");
}
