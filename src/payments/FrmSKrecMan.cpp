/*
 * Payment list window: a TListWindow described by paymentList(), which joins T_SKrec to the
 * trainee table and sets the columns, filters, report and editor. The constructor adds an audit
 * command shown only to operators who may audit, plus radio buttons whose choice memberCondition()
 * turns into a filter condition. The audit command audits or cancels the chosen rows according to
 * the current row's state, then rereads just their stamps in place. Audited rows refuse edits and
 * deletes through mayChange().
 */
#include "FrmSKrecMan.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>

#include "CommandRegistry.h"
#include "CurrentOperator.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "DispFormPos.h"
#include "MessageService.h"
#include "PaymentAudit.h"
#include "PaymentEditors.h"
#include "RecordWriter.h"
#include "ReportTemplates.h"
#include "TraineeRecordColumns.h"

namespace {

// Column holding the auditor's name; a non-blank value is what makes a payment audited in this
// window.
const QString kAuditor = QStringLiteral("F_SHemp");

ListWindowDescription paymentList() {
    const QString payments = QStringLiteral("FROM T_SKrec as sk Left join T_employee as t on t.F_mainID = sk.F_mainID ");
    // Gives the distinct non-empty values of one column for a filter list. For t.F_JLemp it builds
    // "select t.F_JLemp as F_name FROM T_SKrec ... where (t.F_JLemp <> '') group by t.F_JLemp
    // order by t.F_JLemp". payments ends with a space, so the where clause follows it correctly.
    const auto distinct = [&payments](const char* column) {
        return QStringLiteral("select %1 as F_name %2where (%1 <> '') group by %1 order by %1")
            .arg(QLatin1String(column), payments);
    };
    ListWindowDescription d;
    d.objectName = QStringLiteral("TfrmSKrecMan");
    d.caption = QStringLiteral("学员收款管理");
    // The payment date is selected as sk_SKdate, the name its grid column uses below.
    d.selectSql = QStringLiteral("select ") + traineeSelectList() +
                  QStringLiteral(", sk.F_ID,sk.F_SKdate as sk_SKdate,sk.F_SKemp,sk.F_SKprice,sk.F_memo1,sk.F_SHdate,"
                                 "sk.F_SHemp, sk.F_editDate,sk.F_operName ") +
                  payments + QStringLiteral("where (1=1) ");
    d.orderBy = QStringLiteral("sk.F_SKdate");
    d.dateColumn = QStringLiteral("sk.F_SKdate");
    d.dateCaption = QStringLiteral("收款日期：自");
    d.columns = traineeGridColumns() + recordGridColumns({{"sk_SKdate", "收款日期"},
                                                          {"F_SKemp", "经手人"},
                                                          {"F_SKprice", "收款金额"},
                                                          {"F_memo1", "备注"},
                                                          {"F_SHdate", "审核日期"},
                                                          {"F_SHemp", "审核人"},
                                                          {"F_editDate", "编辑日期"},
                                                          {"F_operName", "制单人"}});
    d.searchFields = traineeSearchFields(QStringLiteral("sk.F_memo1"));
    // Each filter list pairs its values with the column it filters on. The coach, salesman and
    // collector lists come from the data through distinct(), and the other two from codeValues.
    d.listTypes = {
        {codeValues(QStringLiteral("报考类型"), QStringLiteral("报考车型"), "bkcartype"), QStringLiteral("t.F_BKcarType")},
        {{QStringLiteral("教 练 员"), QStringLiteral("教 练 员"), distinct("t.F_JLemp"), {}}, QStringLiteral("t.F_JLemp")},
        {codeValues(QStringLiteral("车牌号码"), QStringLiteral("车牌号码"), "cpcode"), QStringLiteral("t.F_CPcode")},
        {{QStringLiteral("业 务 员"), QStringLiteral("业 务 员"), distinct("t.F_empName"), {}}, QStringLiteral("t.F_empName")},
        {{QStringLiteral("经 手 人"), QStringLiteral("经 手 人"), distinct("sk.F_SKemp"), {}}, QStringLiteral("sk.F_SKemp")}};
    d.layoutKey = QStringLiteral("skrecman");
    d.reportTemplate = ReportTemplates::paymentList;
    d.exportTitle = QStringLiteral("收款记录列表");
    d.table = QStringLiteral("t_SKrec");
    d.openEditor = &openPaymentEditor;
    return d;
}

}  // namespace

TfrmSKrecMan::TfrmSKrecMan(TdmData& dm, QWidget* parent) : TListWindow(dm, paymentList(), parent) {
    QAction* auditCommand = addCommand("tbSH", QStringLiteral("审核"));
    // Hidden, not removed, for operators without the audit right.
    auditCommand->setVisible(currentOperator().canAuditPayments);
    connect(auditCommand, &QAction::triggered, this, &TfrmSKrecMan::audit);

    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("RadioGroup1"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 0, 4, 0);
    auditState_ = new QButtonGroup(this);
    const QStringList states = {QStringLiteral("全  部"), QStringLiteral("未审核"), QStringLiteral("已审核")};
    for (int i = 0; i < states.size(); ++i) {
        auto* radio = new QRadioButton(states[i], box);
        radio->setObjectName(QStringLiteral("rbAudit%1").arg(i));
        auditState_->addButton(radio, i);
        row->addWidget(radio);
    }
    // The window opens on unaudited payments.
    auditState_->button(1)->setChecked(true);
    // Placed before the filter row's last item.
    filterRow()->insertWidget(filterRow()->count() - 1, box);
    // Any radio click refreshes the list with the new choice.
    connect(auditState_, &QButtonGroup::idClicked, this, &TfrmSKrecMan::refresh);

    // The rule answers true for rows with a non-blank auditor, the same test as isAudited().
    grid()->setRowRule([](const ResultModel::RowValues& row) { return !row.value(kAuditor).toString().trimmed().isEmpty(); });
}

void TfrmSKrecMan::run(const CommandContext& context) {
    TfrmSKrecMan window(context.dm, context.parent);
    DispFormPos(&window, 0);
    window.exec();
}

SqlStatement TfrmSKrecMan::memberCondition() const {
    // Ids follow the radio order. 1 takes rows whose auditor is NULL or empty, 2 takes rows whose
    // auditor is a non-empty string (a NULL fails <> ''), and 0 adds no condition.
    switch (auditState_->checkedId()) {
        case 1: return {QStringLiteral("coalesce(sk.F_SHemp, '') = ''"), {}};
        case 2: return {QStringLiteral("sk.F_SHemp <> ''"), {}};
        default: return {};
    }
}

bool TfrmSKrecMan::isAudited(int row) const {
    return !grid()->value(row, kAuditor).toString().trimmed().isEmpty();
}

bool TfrmSKrecMan::mayChange(bool deleting) {
    // Judged on the current row only.
    if (!isAudited(grid()->currentRow())) return true;
    ShowMess(deleting ? QStringLiteral("收款记录已审核，不能再 \"删除\" ！") : QStringLiteral("收款记录已审核，不能再 \"修改\" ！"),
             MessageService::Error);
    return false;
}

QString TfrmSKrecMan::deleteQuestion() const {
    return QStringLiteral("真的要删除收款经手人为 ") + grid()->value(QStringLiteral("F_SKemp")).toString() +
           QStringLiteral(" 收款记录吗？");
}

void TfrmSKrecMan::currentRowChanged() {
    const int row = grid()->currentRow();
    // With no current row, the command reads 审核.
    command(QStringLiteral("tbSH"))->setText(row >= 0 && isAudited(row) ? QStringLiteral("撤消") : QStringLiteral("审核"));
}

// The selected rows, or the current one when none is selected.
QList<int> TfrmSKrecMan::chosenRows() const {
    QList<int> rows;
    for (const QModelIndex& index : grid()->view()->selectionModel()->selectedRows()) rows.append(index.row());
    if (rows.isEmpty() && grid()->currentRow() >= 0) rows.append(grid()->currentRow());
    return rows;
}

// The current row says what the command does: it audits the chosen rows not yet
// audited, or, asked first, cancels the audit of the chosen audited ones.
void TfrmSKrecMan::audit() {
    // Nothing to do without rows or a current row.
    if (grid()->rowCount() == 0 || grid()->currentRow() < 0) return;
    // The current row picks the mode, and chosen rows in the other state are skipped. With the
    // current row audited and three rows chosen, one of them unaudited, only the two audited ones
    // are cancelled.
    const bool cancelling = isAudited(grid()->currentRow());
    QList<int> rows;
    QList<qint64> ids;
    for (int row : chosenRows()) {
        if (isAudited(row) != cancelling) continue;
        rows.append(row);
        ids.append(grid()->value(row, QStringLiteral("F_ID")).toLongLong());
    }
    bool done = false;
    if (cancelling) {
        // The question names the current row's collector, however many rows are chosen.
        const QString question = QStringLiteral("真的撤消对当前收款经手人为 “") +
                                 grid()->value(QStringLiteral("F_SKemp")).toString() + QStringLiteral("”的收款记录的审核吗？");
        if (ShowMess(question, MessageService::Question) == 2) return;
        done = cancelPaymentAudits(dm().database(), ids);
    } else {
        // Stamps the rows with the current operator's name and today's date.
        done = auditPayments(dm().database(), ids, currentOperator().name, QDate::currentDate());
    }
    // On failure the grid is left as it was.
    if (!done) {
        ShowMess(QStringLiteral("审核操作失败，请检查数据连接... "), MessageService::Error);
        return;
    }
    reloadStamps(rows);
    // Refreshes the command text now that the current row's state may have changed.
    currentRowChanged();
}

// The rows keep their places (even when they no longer fit the audit filter);
// only their stamps are read again, as the database now holds them.
void TfrmSKrecMan::reloadStamps(const QList<int>& rows) {
    for (int row : rows) {
        const qint64 id = grid()->value(row, QStringLiteral("F_ID")).toLongLong();
        // Reads the two stamp columns of one row by ID; index 0 is F_SHemp and index 1 is
        // F_SHdate, in the order asked.
        const QSqlRecord stamp = RecordWriter::read(dm().database(), QStringLiteral("t_SKrec"), id,
                                                    QStringLiteral("F_SHemp, F_SHdate"));
        grid()->model()->setValue(row, kAuditor, stamp.value(0).toString());
        grid()->model()->setValue(row, QStringLiteral("F_SHdate"), stamp.value(1).toString());
    }
}
