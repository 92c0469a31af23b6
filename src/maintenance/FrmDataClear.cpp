/*
 * Builds and runs the data-clearing dialog: a cut-off date, one check box per DataClearing table,
 * and buttons to check all or none. On OK the user confirms, choice() turns the widgets into a
 * DataClearing::Choice, and if any table is checked backUpFirst() makes a timed backup before
 * DataClearing::clear runs on the database. Nothing is cleared when that backup fails, and the
 * success message gives the backup's path.
 */
#include "FrmDataClear.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "Backup.h"
#include "DialogButtons.h"
#include "BusyBackup.h"
#include "CommandRegistry.h"
#include "DataDm.h"
#include "DispFormPos.h"
#include "MessageService.h"
#include "OperatorWidgets.h"

using DataClearing::Table;

TFrmDataClear::TFrmDataClear(TdmData& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("TFrmDataClear"));
    setWindowTitle(QStringLiteral("数据清理"));

    auto* header = new QLabel(QStringLiteral("数据清理"), this);
    QFont big = header->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    header->setFont(big);

    // The cut-off starts five years before today; the user can move it with the calendar popup.
    date_ = new QDateEdit(QDate::currentDate().addYears(-5), this);
    date_->setObjectName(QStringLiteral("dtpDate"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    auto* sentence = new QHBoxLayout;
    sentence->addWidget(new QLabel(QStringLiteral("默认将清理掉报名日期在"), this));
    sentence->addWidget(date_);
    sentence->addWidget(new QLabel(QStringLiteral("前的数据，请确认真的要清理吗？"), this));
    sentence->addStretch();

    // Each entry is read by its Table index t, so the order here has to follow DataClearing's
    // table order. The trainee link below looks boxes up by enum value and would otherwise drive
    // the wrong boxes.
    const std::array<std::pair<const char*, QString>, DataClearing::TableCount> texts{{
        {"chkTrainees", QStringLiteral("学员档案资料")},
        {"chkMakeUpExams", QStringLiteral("学员补考记录")},
        {"chkPayments", QStringLiteral("学员收款记录")},
        {"chkReminders", QStringLiteral("档案提醒记录")},
        {"chkCodes", QStringLiteral("选项设置")},
        {"chkStaff", QStringLiteral("员工档案资料")},
        {"chkVehicles", QStringLiteral("车辆档案资料")},
    }};
    auto* boxes = new QGridLayout;
    for (int t = 0; t < DataClearing::TableCount; ++t) {
        auto* box = new QCheckBox(texts[size_t(t)].second, this);
        box->setObjectName(QLatin1String(texts[size_t(t)].first));
        boxes_[size_t(t)] = box;
        // Fills columns of four: t / 4 picks the column and t % 4 the row. With seven tables, t =
        // 5 lands in column 1, row 1, so the first column holds four boxes and the second holds
        // three.
        boxes->addWidget(box, t % 4, t / 4);
    }
    // A trainee's records go with him: the three record boxes follow the trainee box.
    connect(boxes_[DataClearing::Trainees], &QCheckBox::toggled, this, [this](bool on) {
        // Unchecking the trainee box unchecks these three as well. Each one can still be changed
        // by hand afterwards.
        for (Table t : {DataClearing::MakeUpExams, DataClearing::Payments, DataClearing::Reminders})
            boxes_[size_t(t)]->setChecked(on);
    });
    auto* all = plainButton(this, "btnAll", QStringLiteral("全选"));
    auto* none = plainButton(this, "btnNone", QStringLiteral("不选"));
    connect(all, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { checkAll(false); });
    auto* choiceButtons = new QVBoxLayout;
    choiceButtons->addWidget(all);
    choiceButtons->addWidget(none);
    choiceButtons->addStretch();
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addLayout(boxes, 1);
    choiceRow->addLayout(choiceButtons);

    auto* warningIcon = new QLabel(this);
    warningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* warningText =
        new QLabel(QStringLiteral("    清理掉不需要的数据，及测试数据，数据被清理将不能恢复，请做好备份"), this);
    warningText->setStyleSheet(QStringLiteral("color: #b00000;"));
    auto* warning = new QHBoxLayout;
    warning->addWidget(warningIcon, 0, Qt::AlignTop);
    warning->addWidget(warningText, 1);

    auto* ok = plainButton(this, "btnOK", QStringLiteral("确定"));
    auto* close = plainButton(this, "btnClose", QStringLiteral("关闭"));
    connect(ok, &QPushButton::clicked, this, &TFrmDataClear::clearChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    QHBoxLayout* buttons = buttonRow({ok, close});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(sentence);
    layout->addLayout(choiceRow);
    layout->addLayout(warning);
    layout->addLayout(buttons);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFrmDataClear::run(const CommandContext& context) {
    // Modal and on the stack, so the window is gone once exec() returns.
    TFrmDataClear window(context.dm, context.parent);
    DispFormPos(&window, 1);
    window.exec();
}

void TFrmDataClear::checkAll(bool checked) {
    // Checking the trainee box also fires its toggled link, which sets the three record boxes to
    // the same state again.
    for (QCheckBox* box : boxes_) box->setChecked(checked);
}

DataClearing::Choice TFrmDataClear::choice() const {
    DataClearing::Choice chosen;
    chosen.enrolledUpTo = date_->date();
    // tables[t] mirrors boxes_[t], so the Choice uses the same index order as the boxes.
    for (int t = 0; t < DataClearing::TableCount; ++t) chosen.tables[size_t(t)] = boxes_[size_t(t)]->isChecked();
    return chosen;
}

QString TFrmDataClear::backUpFirst() {
    const QString folder = Backup::backupFolder(dm_);
    QString target;
    // If the folder cannot be made there is no error message; only the warning below is shown.
    if (Backup::ensureFolder(folder)) {
        // Named apart from the day's backup, which the backup at close would otherwise take as done.
        target = Backup::timedBackupFilePath(folder, QDateTime::currentDateTime(), QStringLiteral("-清理前"));
        if (backupWithProgress(this, dm_, target)) return target;
        // When the backup itself fails, the user sees this error and then the warning as well.
        ShowMess(QStringLiteral("数据备份失败！"), MessageService::Error);
    }
    ShowMess(QStringLiteral("清理之前没能备份当前数据，没有清理任何数据。"), MessageService::Warning);
    return {};
}

void TFrmDataClear::clearChosen() {
    if (ShowMess(QStringLiteral("数据清理，将删除所有列表框所选中的所有数据表的数据，\n建议您在清理之前，备份当前数据，"
                                "真的要清除当前数据吗？"),
                 MessageService::Question) != MessageService::Yes)
        return;
    const DataClearing::Choice chosen = choice();
    // True when at least one table box is checked. When none is, no backup is taken, but clear is
    // still called with the date and an all-false table list.
    const bool anything = std::find(chosen.tables.begin(), chosen.tables.end(), true) != chosen.tables.end();
    QString backup;
    if (anything) {
        backup = backUpFirst();
        // backUpFirst has already told the user why, so the method just stops here.
        if (backup.isEmpty()) return;
    }
    if (!DataClearing::clear(dm_.database(), chosen)) {
        ShowMess(QStringLiteral("操作失败，请检查连接..."), MessageService::Error);
        return;
    }
    QString done = QStringLiteral("数据清理成功！");
    // The path is added only when a backup was made, which is only when some table was chosen.
    if (!backup.isEmpty()) done += QStringLiteral("\n\n清理前的数据已备份到：\n") + backup;
    ShowMess(done, MessageService::Information);
}
