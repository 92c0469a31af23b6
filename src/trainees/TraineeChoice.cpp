/*
 * Builds the read-only trainee section used by the list-window editors and keeps it in step with
 * one T_employee row. panel() creates the file-number box with its pick button and one read-only
 * box per shown column. The picker then calls chooseLink with a link number, or the editor calls
 * clear; both replace trainee_, redraw every box through show() and call the onChosen callback.
 * link() and checkChosen() read the choice back. show() does nothing until panel() has built the
 * boxes, so panel() must run before the section can display anything.
 */
#include "TraineeChoice.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>

#include "DLGempRecXZ.h"
#include "DataDm.h"
#include "MessageService.h"
#include "ShownBox.h"
#include "TableColumns.h"

TraineeChoice::TraineeChoice(TdmData& dm) : dm_(dm) {}

QGroupBox* TraineeChoice::panel(QWidget* editor, const QString& title) {
    auto* group = new QGroupBox(title, editor);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* form = new QFormLayout(group);
    // Typing has no effect: the trainee comes from the picker only.
    auto* codeRow = new QWidget(group);
    auto* row = new QHBoxLayout(codeRow);
    row->setContentsMargins(0, 0, 0, 0);
    code_ = new QLineEdit(codeRow);
    code_->setObjectName(QStringLiteral("cbeCode"));
    code_->setReadOnly(true);
    auto* pick = new QToolButton(codeRow);
    pick->setObjectName(QStringLiteral("cbeCodeButton"));
    pick->setText(QStringLiteral("..."));
    pick->setToolTip(QStringLiteral("选择学员"));
    pick->setFocusPolicy(Qt::NoFocus);
    row->addWidget(code_, 1);
    row->addWidget(pick);
    // The editor is the connection's context object, so the connection ends when the editor is
    // destroyed. The picker receives the current link number, which is -1 when no trainee is
    // chosen.
    QObject::connect(pick, &QToolButton::clicked, editor,
                     [this, editor] { TDLGempRecXZ::pick(dm_, editor, *this, link()); });
    form->addRow(QStringLiteral("档案编号："), codeRow);
    const struct {
        const char* column;
        const char* name;
        const char* label;
    } shown[] = {{"F_name", "edtName", "姓    名："},         {"F_BMdate", "edtBMdate", "报名时间："},
                 {"F_SFZcode", "edtSFZcode", "身份证号："},    {"F_Sex", "edtSex", "性    别："},
                 {"F_BKcarType", "edtBKcarType", "报考车型："}, {"F_JTaddress", "edtJTaddress", "家庭住址："},
                 {"F_ZKZdate", "edtZKZdate", "准考证时间："},  {"F_LXphone", "edtLXphone", "联系方式："},
                 {"F_JLemp", "edtJLemp", "教 练 员："},        {"F_CPcode", "edtCPcode", "车牌号码："},
                 {"F_empName", "edtEmpName", "业 务 员："}};
    // Each entry becomes one labelled read-only row and one (column, box) pair, which show() later
    // fills by column name.
    for (const auto& s : shown) {
        QLineEdit* box = makeShownBox(QLatin1String(s.name), group);
        form->addRow(QString::fromUtf8(s.label), box);
        boxes_.append({QLatin1String(s.column), box});
    }
    // The first pair is F_name, so name_ is the name box that checkChosen tests.
    name_ = boxes_.front().second;
    // Fills the new boxes from whatever trainee_ already holds; they stay blank when no trainee is
    // chosen.
    show();
    return group;
}

void TraineeChoice::chooseLink(const QVariant& link) {
    QSqlRecord found;
    // A null link, a failed query or a query with no row all leave found empty, so the choice
    // becomes none and link() returns -1.
    if (!link.isNull()) {
        QSqlQuery q(dm_.database());
        if (dm_.OpenSQL(q,
                        QStringLiteral("select %1 from T_employee where F_mainID = ?")
                            .arg(TableColumns::selectList(dm_.database(), QStringLiteral("T_employee"))),
                        {link}) &&
            q.next())
            found = q.record();
    }
    trainee_ = found;
    show();
    if (chosen_) chosen_();
}

void TraineeChoice::clear() {
    trainee_ = QSqlRecord();
    show();
    if (chosen_) chosen_();
}

qint64 TraineeChoice::link() const { return trainee_.isEmpty() ? -1 : trainee_.value(QStringLiteral("F_mainID")).toLongLong(); }

bool TraineeChoice::checkChosen() {
    // The test is on the shown name box, not on trainee_, so a chosen trainee whose name is blank
    // still fails the check.
    if (name_ && !name_->text().trimmed().isEmpty()) return true;
    ShowMess(QStringLiteral("学员姓名不能为空！"), MessageService::Information);
    if (name_) name_->setFocus();
    return false;
}

void TraineeChoice::show() {
    // Before panel() has run there are no boxes to fill.
    if (!code_) return;
    code_->setText(trainee_.value(QStringLiteral("F_code")).toString());
    // A column missing from the record reads as empty text, which is how a cleared choice blanks
    // every box.
    for (const auto& [column, box] : boxes_) box->setText(trainee_.value(column).toString());
}
