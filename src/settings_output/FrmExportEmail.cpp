/*
 * Writes trainee names with their telephones or ID numbers, as ContactExport::Mode picks, to a
 * .txt file in the program home. The range buttons pick between the rows the main window lists,
 * fetched through the listed_ callback, and a query for every trainee the current operator may
 * see. exportFile checks the name, gets the rows, sizes the progress bar and lets
 * ContactExport::write report each row to showProgress, then opens the written file. The dialog
 * stays open after each export.
 */
#include "FrmExportEmail.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QUrl>
#include <QVBoxLayout>

#include "CurrentOperator.h"
#include "DataDm.h"
#include "DialogButtons.h"
#include "DispFormPos.h"
#include "MessageService.h"

namespace {

// These values are also the QButtonGroup ids, given in the same order as the buttons the
// constructor's loop creates.
enum Range { ListedNow = 0, EveryTrainee = 1 };

}  // namespace

TfrmExportEmail::TfrmExportEmail(TdmData& dm, ContactExport::Mode mode, ListedTrainees listed, QWidget* parent)
    : QDialog(parent), dm_(dm), mode_(mode), listed_(std::move(listed)) {
    setObjectName(QStringLiteral("TfrmExportEmail"));
    setWindowTitle(ContactExport::caption(mode));

    // The suggested name follows the format yyyyMMddhh, so two exports within the same hour
    // suggest the same name.
    fileName_ = new QLineEdit(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhh")), this);
    fileName_->setObjectName(QStringLiteral("edtFileName"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("文件名："), this));
    nameRow->addWidget(fileName_, 1);
    nameRow->addWidget(new QLabel(QStringLiteral(".txt"), this));

    auto* rangeBox = new QGroupBox(QStringLiteral("导出学员范围"), this);
    rangeBox->setObjectName(QStringLiteral("rgRange"));
    range_ = new QButtonGroup(this);
    auto* rangeRow = new QHBoxLayout(rangeBox);
    const char* const names[2] = {"rbListed", "rbEvery"};
    const char* const texts[2] = {"当前学员记录", "所有学员记录"};
    for (int i = 0; i < 2; ++i) {
        auto* choice = new QRadioButton(QString::fromUtf8(texts[i]), rangeBox);
        choice->setObjectName(QLatin1String(names[i]));
        range_->addButton(choice, i);
        rangeRow->addWidget(choice);
    }
    range_->button(ListedNow)->setChecked(true);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 1 keeps the idle bar empty; a 0 to 0 range would make QProgressBar show a
    // busy indicator.
    progress_->setRange(0, 1);
    progress_->setValue(0);

    QPushButton* exportButton = plainButton(this, "btnExport", QStringLiteral("导出"));
    exportButton->setDefault(true);
    QPushButton* closeButton = plainButton(this, "btnClose", QStringLiteral("关闭"));
    connect(exportButton, &QPushButton::clicked, this, &TfrmExportEmail::exportFile);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(rangeBox);
    layout->addWidget(progress_);
    layout->addLayout(buttonRow({exportButton, closeButton}));
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("汉")) * 28);
    fileName_->setFocus();
}

void TfrmExportEmail::run(TdmData& dm, ContactExport::Mode mode, ListedTrainees listed, QWidget* parent) {
    TfrmExportEmail window(dm, mode, std::move(listed), parent);
    DispFormPos(&window, 1);
    window.exec();
}

ReportSource TfrmExportEmail::rows() {
    // An empty callback gives an empty source instead of calling an empty std::function, which
    // would throw.
    if (range_->checkedId() == ListedNow) return listed_ ? listed_() : ReportSource();
    const SqlStatement statement = ContactExport::everyTrainee(mode_, currentOperator());
    QSqlQuery query;
    // A failed query gives an empty source rather than an error message.
    if (!dm_.OpenSQL(query, statement.sql, statement.params)) return {};
    return ReportSource::fromQuery(QStringLiteral("contacts"), query);
}

void TfrmExportEmail::showProgress(int row) {
    // Every hundredth row is shown, and the last: a school's whole file takes a
    // moment, and the bar moves meanwhile without taking the office's clicks.
    if (row % 100 != 0 && row != progress_->maximum()) return;
    progress_->setValue(row);
    setWindowTitle(ContactExport::caption(mode_) + QStringLiteral(" ( %1 )").arg(row));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmExportEmail::exportFile() {
    const QString name = fileName_->text().trimmed();
    if (name.isEmpty()) {
        ShowMess(QStringLiteral("生成的文件名字不能为空！"), MessageService::Information);
        fileName_->setFocus();
        return;
    }
    // Only a plain file name is accepted; a path separator is refused before targetPath joins the
    // name to the home folder.
    if (name.contains(u'/') || name.contains(u'\\')) {
        ShowMess(QStringLiteral("文件名中不能含有“/”或“\\”！"), MessageService::Error);
        fileName_->setFocus();
        return;
    }
    const ReportSource trainees = rows();
    const QString target = ContactExport::targetPath(dm_.home(), name);
    // At least 1, so an empty export still has a real range and does not show the busy indicator.
    progress_->setRange(0, std::max(1, trainees.rowCount()));
    progress_->setValue(0);
    QString error;
    if (!ContactExport::write(trainees, mode_, target, [this](int row) { showProgress(row); }, &error)) {
        ShowMess(QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(target), error),
                 MessageService::Error);
        return;
    }
    // On success the file opens in the desktop's program for text files.
    QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}
