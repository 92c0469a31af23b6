/*
 * Edits the backup folder and the automatic backup mode, takes a dated backup with optional
 * compaction, and restores from a chosen backup file. The folder text is resolved against the
 * program home through Backup::resolveFolder each time it is used, but saveSettings stores it as
 * typed in SysInfo. The mode goes to the config file and to the main window. Backup, compaction
 * and restore run under runBusy, and compaction and restore close the data module's connection
 * first. A successful restore either ends the program or reopens the connection and reloads the
 * trainees.
 */
#include "FrmDataBack.h"

#include <QButtonGroup>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "Backup.h"
#include "BusyBackup.h"
#include "BusyWork.h"
#include "CommandRegistry.h"
#include "DataDm.h"
#include "DispFormPos.h"
#include "DlgSelectPath.h"
#include "MessageService.h"
#include "OperatorWidgets.h"
#include "Restore.h"

namespace {
// The config key and section that saveSettings writes the auto-backup mode under.
const QString kIbak = QStringLiteral("ibak");
const QString kConfig = QStringLiteral("config");
}  // namespace

TFrmDataBack::TFrmDataBack(TdmData& dm, MainWindowLink& main, QWidget* parent)
    : QDialog(parent), dm_(dm), main_(main) {
    setObjectName(QStringLiteral("TFrmDataBack"));
    setWindowTitle(QStringLiteral("系统备份及恢复"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(64, 64));
    picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    backPath_ = new QLineEdit(this);
    backPath_->setObjectName(QStringLiteral("edtBackPath"));
    backPath_->setMinimumWidth(320);
    auto* browse = plainButton(this, "btnSelectPath", QStringLiteral("..."));
    browse->setToolTip(QStringLiteral("选择文件路径"));
    // A server database is backed up by this PC into a file of its own folder.
    auto* note = new QLabel(dm_.usesServer() ? QStringLiteral("注意：数据库在服务器上，备份文件写在本机的这个目录")
                                             : QStringLiteral("注意：路径指的是数据库所在机器上的目录"),
                            this);
    auto* pathBox = new QGroupBox(QStringLiteral("备份路径"), this);
    auto* pathLayout = new QGridLayout(pathBox);
    pathLayout->addWidget(backPath_, 0, 0);
    pathLayout->addWidget(browse, 0, 1);
    pathLayout->addWidget(note, 1, 0, 1, 2);

    auto* modeBox = new QGroupBox(QStringLiteral("自动备份"), this);
    modeBox->setObjectName(QStringLiteral("rgAutoBak"));
    auto* modeLayout = new QGridLayout(modeBox);
    modes_ = new QButtonGroup(this);
    const QStringList modeTexts = {QStringLiteral("不备份"), QStringLiteral("每次系统关闭备份"),
                                   QStringLiteral("每周星期一备份"), QStringLiteral("每月一号备份")};
    // The button id is the mode number 0..3, laid out two per row; mode 2, for example, goes to
    // row 1, column 0.
    for (int mode = 0; mode < modeTexts.size(); ++mode) {
        auto* radio = new QRadioButton(modeTexts[mode], modeBox);
        radio->setObjectName(QStringLiteral("rbAutoBak%1").arg(mode));
        modes_->addButton(radio, mode);
        modeLayout->addWidget(radio, mode / 2, mode % 2);
    }

    auto* backUp = plainButton(this, "BackData", QStringLiteral("备份"));
    recover_ = plainButton(this, "RecoverData", QStringLiteral("恢复"));
    auto* ok = plainButton(this, "btnOK", QStringLiteral("确定"));
    auto* close = plainButton(this, "btnClose", QStringLiteral("关闭"));
    connect(browse, &QPushButton::clicked, this, &TFrmDataBack::chooseFolder);
    connect(backUp, &QPushButton::clicked, this, &TFrmDataBack::backUp);
    connect(recover_, &QPushButton::clicked, this, &TFrmDataBack::restore);
    connect(ok, &QPushButton::clicked, this, &TFrmDataBack::saveSettings);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* settings = new QVBoxLayout;
    settings->addWidget(pathBox);
    settings->addWidget(modeBox);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(settings, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(backUp);
    buttons->addWidget(recover_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    backPath_->setText(dm_.QueryText(QStringLiteral("select F_BakPath from SysInfo")));
    // A stored mode outside 0..3 has no button, so none is checked and saveSettings would save 0.
    if (QAbstractButton* current = modes_->button(main_.backupMode())) current->setChecked(true);
}

void TFrmDataBack::run(const CommandContext& context) {
    TFrmDataBack window(context.dm, context.main, context.parent);
    DispFormPos(&window, 1);
    window.exec();
}

// Each use resolves the current text, so an unsaved edit already directs the backup and the file
// dialogs.
QString TFrmDataBack::folder() const { return Backup::resolveFolder(dm_.home(), backPath_->text()); }

void TFrmDataBack::chooseFolder() {
    const QString given = folder();
    const QString chosen = TDlgSelectPath::choose(given, this);
    // Only a changed choice replaces the text, so a cancel keeps what was typed rather than its
    // resolved form.
    if (chosen != given) backPath_->setText(chosen);
}

void TFrmDataBack::backUp() {
    const QString into = folder();
    // Nothing is written when the folder cannot be made ready.
    if (!Backup::ensureFolder(into)) return;
    // The name is built from today's date, so a second backup on the same day asks before
    // overwriting.
    const QString target = Backup::backupFilePath(into, QDate::currentDate());
    if (QFileInfo::exists(target) &&
        ShowMess(QStringLiteral("备份文件 \"") + target + QStringLiteral("\" 已经存在，\n真的要复盖当前备份吗？"),
                 MessageService::Question) != MessageService::Yes)
        return;
    if (!backupWithProgress(this, dm_, target)) {
        ShowMess(QStringLiteral("数据备份失败！"), MessageService::Error);
        return;
    }
    if (ShowMess(QStringLiteral("是否需要压缩当前数据库！"), MessageService::Question) == MessageService::Yes) {
        // The address is taken before close so compaction still knows the database.
        const DatabaseAddress database = dm_.address();
        // The data module opens the connection again with the next query.
        dm_.close();
        if (!compactWithProgress(this, database))
            ShowMess(QStringLiteral("压缩数据库失败！"), MessageService::Error);
    }
    // Success is reported even after a failed compaction, because the backup itself was written.
    ShowMess(QStringLiteral("数据备份成功！"), MessageService::Information);
}

void TFrmDataBack::restore() {
    const std::optional<QString> typed =
        messageService().askText(QStringLiteral("密码提示"), QStringLiteral("请输入恢复密码"), true);
    if (!typed) return;
    // The typed text must equal restorePassword(); a cancelled prompt returns with no message.
    if (*typed != restorePassword()) {
        ShowMess(QStringLiteral("对不起,恢复密码错误，你没有恢复数据的权限！"), MessageService::Error);
        return;
    }
    // The connection is closed before a file is chosen, so every early return in restoreChosenFile
    // leaves it closed.
    dm_.close();
    recover_->setEnabled(false);
    setWindowTitle(QStringLiteral("正在恢复数据...."));
    restoreChosenFile();
    recover_->setEnabled(true);
    setWindowTitle(QStringLiteral("数据备份及恢复"));
}

void TFrmDataBack::restoreChosenFile() {
    const QString file = messageService().chooseOpenFile(QStringLiteral("选择备份文件"), folder(),
                                                         QStringLiteral("备份文件 (*.back);;所有文件 (*)"));
    if (file.isEmpty()) return;
    QString problem;
    // The lambda always returns true, so the outcome is read from problem and not from runBusy.
    runBusy(this, QStringLiteral("正在检查所选文件，请稍候..."), [&] {
        problem = Restore::checkFile(file);
        return true;
    });
    // A non-empty problem stops the restore before anything changes.
    if (!problem.isEmpty()) {
        ShowMess(QStringLiteral("不能用这个文件恢复数据：\n") + problem + QStringLiteral("\n\n当前数据没有任何改动。"),
                 MessageService::Error);
        return;
    }
    if (ShowMess(QStringLiteral("此操作将使上次备份以来的所有数据丢失，是否继续？"), MessageService::Question) !=
        MessageService::Yes)
        return;

    const DatabaseAddress database = dm_.address();
    // The restore into a server keeps the records it replaces in the backup folder.
    const QString keptFolder = folder();
    dm_.close();
    Restore::Result result;
    runBusy(this, QStringLiteral("正在恢复数据，请稍候..."), [&] {
        result = database.serverUri.isEmpty() ? Restore::restoreDatabase(database.filePath, file)
                                              : Restore::restoreIntoServer(database.serverUri, file, keptFolder);
        return true;
    });
    // InUse shows two messages, the cause first and then the failure.
    if (result.outcome == Restore::Result::InUse) {
        ShowMess(QStringLiteral("数据库正在被使用！请确定已关闭其它使用该数据库程序！"), MessageService::Warning);
        ShowMess(QStringLiteral("恢复失败！"), MessageService::Error);
        return;
    }
    if (result.outcome == Restore::Result::Failed) {
        ShowMess(QStringLiteral("恢复失败！\n") + result.error + QStringLiteral("\n\n当前数据没有任何改动。"),
                 MessageService::Error);
        return;
    }
    QString question = QStringLiteral("数据恢复成功,重新启动当前程序吗？");
    if (!result.keptFile.isEmpty()) question += QStringLiteral("\n\n原来的数据库已保留为：\n") + result.keptFile;
    // Yes ends the program through the main window and closes this window with accept.
    if (ShowMess(question, MessageService::Question) == MessageService::Yes) {
        main_.endProgram();
        accept();
        return;
    }
    // Otherwise the connection is opened again at once; failing that, the message treats the data
    // file as damaged.
    if (!dm_.open()) {
        ShowMess(QStringLiteral("恢复失败,数据文件已破坏，请联系技术人员处理..."), MessageService::Error);
        return;
    }
    // The main window reloads its trainees from the restored data.
    main_.reloadTrainees();
}

void TFrmDataBack::saveSettings() {
    const QString typed = backPath_->text().trimmed();
    // The check uses the resolved folder, but the text as typed is what gets stored.
    if (!Backup::ensureFolder(Backup::resolveFolder(dm_.home(), typed), QStringLiteral("创建失败,请检测路径是否合法!"))) {
        backPath_->setFocus();
        return;
    }
    // With no button checked, mode 0 (不备份) is saved.
    const int mode = modes_->checkedId() < 0 ? 0 : modes_->checkedId();
    // The config file is written first, so if it fails the main window and SysInfo are left
    // unchanged.
    if (!dm_.config().writeInt(kConfig, kIbak, mode)) {
        ShowMess(QStringLiteral("无法写入配置文件：") + dm_.config().path(), MessageService::Error);
        return;
    }
    main_.setBackupMode(mode);
    // The folder is stored as typed: the delivered relative "backup" keeps following the program home.
    if (!dm_.RunSQL(QStringLiteral("update SysInfo set F_BakPath = ?"), {typed})) return;
    ShowMess(QStringLiteral("当前软件设置更改成功！"), MessageService::Information);
    accept();
}
