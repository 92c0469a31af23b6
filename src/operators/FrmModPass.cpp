/*
 * Lets the logged-in operator change their own password in a fixed-size dialog with three masked
 * boxes, each capped to the length of OperList's F_PassWord column. confirm() finds the operator's
 * row by the current operator's name and checks the old password with CheckPass against the stored
 * value. It then requires the two new entries to agree, hashes the new one with SavePass and
 * writes the hash by F_ID.
 */
#include "FrmModPass.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "CurrentOperator.h"
#include "DataDm.h"
#include "EnterNavigation.h"
#include "Helpers.h"
#include "InputLimits.h"
#include "MessageService.h"
#include "OperatorWidgets.h"

TfrmModPass::TfrmModPass(TdmData& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("TfrmModPass"));
    setWindowTitle(QStringLiteral("更改当前用户密码"));

    auto* who = new QLabel(QStringLiteral("当前操作员：") + currentOperator().name + u' ', this);
    who->setObjectName(QStringLiteral("lblOperName"));
    // Builds one masked box; the three boxes differ only in object name.
    const auto masked = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setEchoMode(QLineEdit::Password);
        limitToColumn(box, QStringLiteral("OperList"), QStringLiteral("F_PassWord"));
        return box;
    };
    oldPass_ = masked("edtOldPass");
    newPass_ = masked("edtNewPass");
    again_ = masked("edtNewPass1");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("旧密码："), oldPass_);
    form->addRow(QStringLiteral("新密码："), newPass_);
    form->addRow(QStringLiteral("再输一遍："), again_);

    auto* ok = plainButton(this, "btnOK", QStringLiteral("确定(&O)"));
    auto* cancel = plainButton(this, "btnCancel", QStringLiteral("取消(&C)"));
    connect(ok, &QPushButton::clicked, this, &TfrmModPass::confirm);
    connect(cancel, &QPushButton::clicked, this, &TfrmModPass::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(who);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    enterMovesFocus(this);
}

void TfrmModPass::confirm() {
    QSqlQuery q;
    // The row is looked up by name; when the query fails or finds no row, nothing is checked or
    // shown and the dialog just closes.
    if (dm_.OpenSQL(q, QStringLiteral("select F_ID, F_PassWord from OperList where F_Name = ?"),
                    {currentOperator().name}) &&
        q.next()) {
        const qint64 id = q.value(0).toLongLong();
        const QString stored = q.value(1).toString();
        // Releases the select's result set before the update below runs on the connection.
        q.finish();
        if (!CheckPass(stored, oldPass_->text())) {
            ShowMess(QStringLiteral("旧口令输入错误，不能更改！"), MessageService::Warning);
        } else if (newPass_->text().trimmed() != again_->text().trimmed()) {
            ShowMess(QStringLiteral("新口令错误，不能更改！"), MessageService::Information);
            newPass_->clear();
            again_->clear();
        } else if (const std::optional<QString> hashed = SavePass(newPass_->text()); !hashed) {
            ShowMess(passwordHashFailedText(), MessageService::Error);
            return;
        } else if (dm_.RunSQL(QStringLiteral("update OperList set F_PassWord = ? where F_ID = ?"), {*hashed, id})) {
            ShowMess(QStringLiteral("更改口令成功！"), MessageService::Information);
        }
    }
    // Reached after success, a wrong old password and mismatched entries alike, so each of these
    // closes the dialog.
    accept();
}
