/*
 * Edits the school's profile. The constructor builds two tab pages of line edits through mainPage
 * and otherPage, each edit limited by its SysInfo column, then fills them from
 * SchoolProfile::load. display copies a profile into the widgets, and typed reads it back with
 * each value trimmed. The buttons reuse these two: 重填 shows an empty profile, 修改 reloads from the
 * database and 保存 saves what is typed. Double-clicks on the home page and e-mail edits reach
 * openHomePage and startMail through the dialog's event filter.
 */
#include "FrmUserInfo.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Backup.h"
#include "DataDm.h"
#include "DialogButtons.h"
#include "DispFormPos.h"
#include "EnterNavigation.h"
#include "InputLimits.h"
#include "Links.h"
#include "MessageService.h"

TFrmUserInfo::TFrmUserInfo(TdmData& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("TFrmUserInfo"));
    setWindowTitle(QStringLiteral("驾校档案"));

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->addTab(mainPage(), QStringLiteral("主要资料"));
    pages->addTab(otherPage(), QStringLiteral("其他资料"));

    QPushButton* refillButton = plainButton(this, "btnRefill", QStringLiteral("重填"));
    QPushButton* reloadButton = plainButton(this, "btnReload", QStringLiteral("修改"));
    QPushButton* saveButton = plainButton(this, "btnSave", QStringLiteral("保存"));
    QPushButton* closeButton = plainButton(this, "btnClose", QStringLiteral("关闭"));
    // Shows a default-constructed profile; the database is untouched until 保存.
    connect(refillButton, &QPushButton::clicked, this, [this] { display(SchoolProfile()); });
    connect(reloadButton, &QPushButton::clicked, this, [this] { display(SchoolProfile::load(dm_)); });
    connect(saveButton, &QPushButton::clicked, this, &TFrmUserInfo::save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttonRow({refillButton, reloadButton, saveButton, closeButton}));
    // Must come after the tabs are built, since mainPage creates homePage_ and email_.
    homePage_->installEventFilter(this);
    email_->installEventFilter(this);
    homePage_->setToolTip(QStringLiteral("双击打开主页"));
    email_->setToolTip(QStringLiteral("双击给该邮箱写信"));
    enterMovesFocus(this);
    // Called last, once display has every widget it writes to.
    display(SchoolProfile::load(dm_));
}

void TFrmUserInfo::run(TdmData& dm, QWidget* parent) {
    TFrmUserInfo window(dm, parent);
    // Modal; the dialog lives on the stack and is destroyed when exec returns.
    DispFormPos(&window, 1);
    window.exec();
}

QLineEdit* TFrmUserInfo::addLine(QWidget* page, const char* name, const QString& column) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(QLatin1String(name));
    // Each edit is limited by the named SysInfo column; the column is passed to addLine with each
    // field.
    limitToColumn(edit, QStringLiteral("SysInfo"), column);
    return edit;
}

QWidget* TFrmUserInfo::mainPage() {
    auto* page = new QWidget;
    name_ = addLine(page, "edtCode", QStringLiteral("F_Code"));
    address_ = addLine(page, "edtAddress", QStringLiteral("F_Name"));
    manager_ = addLine(page, "edtManager", QStringLiteral("F_Manager"));
    phone_ = addLine(page, "edtPhone", QStringLiteral("F_Phone"));
    mobile_ = addLine(page, "edtHandPhone", QStringLiteral("F_HandPhone"));
    homePage_ = addLine(page, "edtHomePage", QStringLiteral("F_HomePage"));
    email_ = addLine(page, "edtEmail", QStringLiteral("F_Email"));
    backupFolder_ = addLine(page, "edtBakPath", QStringLiteral("F_BakPath"));
    backupFolder_->setToolTip(QStringLiteral("相对路径位于程序目录下"));
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("驾校名称："), name_);
    form->addRow(QStringLiteral("地    址："), address_);
    form->addRow(QStringLiteral("负 责 人："), manager_);
    form->addRow(QStringLiteral("联系电话："), phone_);
    form->addRow(QStringLiteral("手机："), mobile_);
    form->addRow(QStringLiteral("主    页："), homePage_);
    form->addRow(QStringLiteral("电子邮箱："), email_);
    form->addRow(QStringLiteral("数据备份路径："), backupFolder_);
    // Sized for about 24 wide characters.
    name_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("汉")) * 24);
    return page;
}

QWidget* TFrmUserInfo::otherPage() {
    // The page has no parent until addTab in the constructor takes it.
    auto* page = new QWidget;
    legalPerson_ = addLine(page, "edtEnroler", QStringLiteral("F_Enroler"));
    description_ = new QPlainTextEdit(page);
    description_->setObjectName(QStringLiteral("memMem"));
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("注册法人："), legalPerson_);
    form->addRow(QStringLiteral("驾校简介："), description_);
    return page;
}

void TFrmUserInfo::display(const SchoolProfile& p) {
    name_->setText(p.name);
    address_->setText(p.address);
    manager_->setText(p.manager);
    phone_->setText(p.phone);
    mobile_->setText(p.mobile);
    homePage_->setText(p.homePage);
    email_->setText(p.email);
    backupFolder_->setText(p.backupFolder);
    legalPerson_->setText(p.legalPerson);
    description_->setPlainText(p.description);
}

SchoolProfile TFrmUserInfo::typed() const {
    SchoolProfile p;
    p.name = name_->text().trimmed();
    p.address = address_->text().trimmed();
    p.manager = manager_->text().trimmed();
    p.phone = phone_->text().trimmed();
    p.mobile = mobile_->text().trimmed();
    p.homePage = homePage_->text().trimmed();
    p.email = email_->text().trimmed();
    p.backupFolder = backupFolder_->text().trimmed();
    p.legalPerson = legalPerson_->text().trimmed();
    p.description = description_->toPlainText().trimmed();
    return p;
}

void TFrmUserInfo::save() {
    const SchoolProfile profile = typed();
    // The backup folder is resolved against dm_.home(), which lets a relative entry work. If the
    // folder cannot be made, focus moves to that field and nothing is saved.
    if (!Backup::ensureFolder(Backup::resolveFolder(dm_.home(), profile.backupFolder))) {
        backupFolder_->setFocus();
        return;
    }
    QString error;
    // On success no message is shown, and on failure the message says the stored data was left
    // unchanged. Either way the dialog stays open.
    if (!profile.save(dm_.database(), &error))
        ShowMess(QStringLiteral("保存驾校档案失败，原有资料没有改动：") + error, MessageService::Error);
}

void TFrmUserInfo::openHomePage() {
    // Text that webUrl cannot turn into a valid URL does nothing.
    const QUrl url = webUrl(homePage_->text());
    if (url.isValid()) QDesktopServices::openUrl(url);
}

void TFrmUserInfo::startMail() {
    const QString address = email_->text().trimmed();
    // Only an address that passes isMailAddress starts a mail; anything else is ignored without a
    // message.
    if (isMailAddress(address)) QDesktopServices::openUrl(mailUrl(address));
}

bool TFrmUserInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == homePage_) openHomePage();
        if (watched == email_) startMail();
    }
    // The double-click is not consumed here, so the edit still gets its normal handling of it.
    return QDialog::eventFilter(watched, event);
}
