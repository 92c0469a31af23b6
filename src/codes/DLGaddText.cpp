/*
 * A small modal dialog that asks for one name. run() positions and shows it, and returns the typed
 * text only when the user confirms with a non-blank name; closing it yields no value. The line
 * edit accepts only what t_code's F_name column allows.
 */
#include "DLGaddText.h"


#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DispFormPos.h"
#include "EnterNavigation.h"
#include "InputLimits.h"
#include "MessageService.h"

TDLGaddText::TDLGaddText(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDLGaddText"));
    setWindowTitle(QStringLiteral("请输入要增加的标题名称"));

    auto* group = new QGroupBox(this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QStringLiteral("名    称："), group));
    edtName_ = new QLineEdit(group);
    edtName_->setObjectName(QStringLiteral("edtName"));
    edtName_->setMinimumWidth(220);
    limitToColumn(edtName_, QStringLiteral("t_code"), QStringLiteral("F_name"));
    row->addWidget(edtName_);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    // With autoDefault off, focusing a button does not make it the dialog's default, so Enter
    // alone cannot accept or close the dialog.
    ok->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("BitBtn2"));
    close->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TDLGaddText::confirm);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    enterMovesFocus(this);
}

std::optional<QString> TDLGaddText::run() {
    DispFormPos(this, 1);
    if (exec() != QDialog::Accepted) return std::nullopt;
    // The text is returned untrimmed: confirm() only checked that its trimmed form is not empty,
    // so leading or trailing blanks reach the caller.
    return text();
}

QString TDLGaddText::text() const { return edtName_->text(); }

void TDLGaddText::confirm() {
    if (edtName_->text().trimmed().isEmpty()) {
        ShowMess(QStringLiteral("名称不能为空！"), MessageService::Information);
        edtName_->setFocus();
        return;
    }
    accept();
}
