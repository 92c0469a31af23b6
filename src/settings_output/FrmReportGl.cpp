/*
 * Lists the two built-in report templates, each item's user data holding its template name for
 * Report::templatePath. The design and preview buttons both go through prepare, which needs a
 * current trainee, loads the selected template into report_ and binds the main window's data
 * before ReportCommands opens the designer or the preview. 关闭 just accepts the dialog.
 */
#include "FrmReportGl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "DataDm.h"
#include "Report.h"
#include "ReportCommands.h"
#include "ReportTemplates.h"

TFrmReportGl::TFrmReportGl(TdmData& dm, Report& report, ReportCommands::MainTraineeList trainees, QWidget* parent)
    : QDialog(parent), dm_(dm), report_(report), trainees_(std::move(trainees)) {
    setObjectName(QStringLiteral("TFrmReportGl"));
    setWindowTitle(QStringLiteral("报表管理器"));
    resize(360, 300);

    auto* note = new QLabel(QStringLiteral("要设计或预览报表，请先在列表框中选中后再操作"), this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstReports"));
    auto* detail = new QListWidgetItem(QStringLiteral("当前学员详细报表"), list_);
    detail->setData(Qt::UserRole, ReportTemplates::traineeDetail);
    auto* listReport = new QListWidgetItem(QStringLiteral("当前学员统计列表"), list_);
    listReport->setData(Qt::UserRole, ReportTemplates::traineeList);

    const auto addButton = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* designButton = addButton(QStringLiteral("btnDesign"), QStringLiteral("设计"));
    QPushButton* previewButton = addButton(QStringLiteral("btnPreview"), QStringLiteral("预览"));
    QPushButton* closeButton = addButton(QStringLiteral("btnClose"), QStringLiteral("关闭"));
    connect(designButton, &QPushButton::clicked, this, &TFrmReportGl::design);
    connect(previewButton, &QPushButton::clicked, this, &TFrmReportGl::preview);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(designButton);
    buttons->addWidget(previewButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
}

bool TFrmReportGl::prepare() {
    // Without a current trainee (an id of zero or less) both buttons do nothing, with no message.
    if (trainees_.currentId <= 0) return false;
    // A template is loaded only when a row is current and selected; otherwise report_ keeps the
    // template it already holds.
    if (QListWidgetItem* item = list_->currentItem(); item && item->isSelected())
        report_.loadFromFile(Report::templatePath(dm_.home(), item->data(Qt::UserRole).toString()));
    // Binding runs on every press, after any load, so the opened window sees the main window's
    // current data.
    ReportCommands::bindMainSources(dm_, report_, trainees_);
    return true;
}

void TFrmReportGl::design() {
    if (prepare()) ReportCommands::showDesigner(dm_, report_, this);
}

void TFrmReportGl::preview() {
    if (prepare()) ReportCommands::showPreview(dm_, report_, this);
}
