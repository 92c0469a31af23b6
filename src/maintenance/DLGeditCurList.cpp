/*
 * A modal one-field dialog that returns the typed value, or nothing when cancelled.
 */
#include "DLGeditCurList.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "DispFormPos.h"

TDLGeditCurList::TDLGeditCurList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDLGeditCurList"));
    setWindowTitle(QStringLiteral("批量修改当前列"));

    edtValue_ = new QLineEdit(this);
    edtValue_->setObjectName(QStringLiteral("edtValue"));
    edtValue_->setMinimumWidth(260);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请输入要填写的字段值："), this));
    layout->addWidget(edtValue_);
    layout->addLayout(okCancelButtons(this));
}

std::optional<QString> TDLGeditCurList::run() {
    DispFormPos(this, 1);
    if (exec() != QDialog::Accepted) return std::nullopt;
    // An empty text comes back as a value, which differs from the nullopt returned on cancel.
    return edtValue_->text();
}
