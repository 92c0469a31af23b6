/*
 * Login dialog used both for the first login and for switching operator, as chosen by the Mode
 * given at construction. It offers the operator names from OperList, prefills the name remembered
 * under Config/CurOperName, and hands the typed name and password to OperatorLogin::check. On Ok
 * it runs OperatorLogin::complete, emits loggedIn and accepts. Wrong passwords and disabled
 * operators count toward kMaxAttempts, after which the failure is logged and the dialog rejects.
 * In first-login mode every rejection also emits terminateRequested, and the window system cannot
 * close the dialog, so only its buttons end it.
 */
#include "FrmOperLogin.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DataDm.h"
#include "EnterNavigation.h"
#include "InputLimits.h"
#include "ListControls.h"
#include "MessageService.h"
#include "OperatorLogin.h"
#include "OperatorWidgets.h"

namespace {
// The fourth wrong password in a row ends the attempt.
constexpr int kMaxAttempts = 4;
}  // namespace

TfrmOperLogin::TfrmOperLogin(TdmData& dm, Mode mode, QWidget* parent) : QDialog(parent), dm_(dm), mode_(mode) {
    setObjectName(QStringLiteral("TfrmOperLogin"));
    setWindowTitle(QStringLiteral("登录窗口"));

    auto* header = new QLabel(QStringLiteral("Velmor驾校学员管理软件"), this);
    header->setObjectName(QStringLiteral("imgHeader"));
    header->setToolTip(QStringLiteral("请输入正确的操作员编号及密码，系统管理员“admin”，系统初始密码为空："));
    header->setAlignment(Qt::AlignCenter);
    header->setMinimumHeight(60);
    QFont headerFont = header->font();
    headerFont.setPointSize(headerFont.pointSize() + 6);
    headerFont.setBold(true);
    header->setFont(headerFont);

    // Editable so a name can be typed; NoInsert keeps typed names out of the list.
    name_ = new QComboBox(this);
    name_->setObjectName(QStringLiteral("cbbName"));
    name_->setEditable(true);
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->setMinimumWidth(220);
    limitToColumn(name_, QStringLiteral("OperList"), QStringLiteral("F_Name"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("edtPass"));
    password_->setEchoMode(QLineEdit::Password);
    limitToColumn(password_, QStringLiteral("OperList"), QStringLiteral("F_PassWord"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("姓  名："), name_);
    form->addRow(QStringLiteral("密  码："), password_);

    auto* ok = plainButton(this, "btnOK", QStringLiteral("确定"));
    auto* cancel = plainButton(this, "btnCancel", QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, &TfrmOperLogin::confirm);
    connect(cancel, &QPushButton::clicked, this, &TfrmOperLogin::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Disabled operators are listed too; the login refuses them with its own message.
    setItems(name_, dm_.FillItems(QStringLiteral("select F_name from OperList where F_name <> ''")));
    // Prefills the name that OperatorLogin::complete stored after the last successful login.
    name_->setEditText(dm_.config().readString(QStringLiteral("Config"), QStringLiteral("CurOperName")));
    enterMovesFocus(this);
    // With a name already there, the password is the next thing to type.
    if (!name_->currentText().isEmpty()) password_->setFocus();
}

void TfrmOperLogin::confirm() {
    const QString name = name_->currentText();
    const OperatorLogin::Check check = OperatorLogin::check(dm_, name, password_->text());
    switch (check) {
    case OperatorLogin::Check::EmptyName:
        ShowMess(QStringLiteral("请选择用户！"), MessageService::Information);
        name_->setFocus();
        return;
    case OperatorLogin::Check::UnknownOperator:
        ShowMess(QStringLiteral("此操作员并不存在，请重新选择操作员！"), MessageService::Information);
        name_->setFocus();
        return;
    // complete() runs before loggedIn is emitted, so receivers already see the new current
    // operator.
    case OperatorLogin::Check::Ok:
        OperatorLogin::complete(dm_, name);
        emit loggedIn();
        accept();
        return;
    case OperatorLogin::Check::WrongPassword:
    case OperatorLogin::Check::Disabled:
        break;
    }
    // Only wrong passwords and disabled operators are counted; an empty or unknown name is not.
    // With kMaxAttempts at 4, the first three failures get a message and another try, and the
    // fourth ends here.
    if (++attempts_ < kMaxAttempts) {
        ShowMess(check == OperatorLogin::Check::Disabled ? QStringLiteral("此操作员已被禁用，不能登录！")
                                                         : QStringLiteral("用户名或密码不正确，请重新输入！"),
                 MessageService::Information);
        password_->setFocus();
        password_->selectAll();
        return;
    }
    if (mode_ == FirstLogin) {
        dm_.WriteLog(QStringLiteral("登录失败！"));
        ShowMess(QStringLiteral("非法操作员!"), MessageService::Error);
    } else {
        dm_.WriteLog(QStringLiteral("更换操作员失败！"));
        ShowMess(QStringLiteral("更换操作员失败!"), MessageService::Error);
    }
    // This goes through the override below, so a failed first login also asks for termination.
    reject();
}

// Cancel, a failed login and Esc all land here; only in first-login mode does it ask the program
// to end.
void TfrmOperLogin::reject() {
    if (mode_ == FirstLogin) emit terminateRequested();
    QDialog::reject();
}

void TfrmOperLogin::keyPressEvent(QKeyEvent* event) {
    // Alt+F4 is swallowed before QDialog sees it; other keys, Esc included, keep their usual
    // handling.
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmOperLogin::closeEvent(QCloseEvent* event) {
    // Closing from the window system (Alt+F4, the title bar) is not a way out: the
    // buttons end the window through accept() and reject(), which send no close event.
    event->ignore();
}
