/*
 * Edits the current operator's custom settings list: eleven field captions and three decimal-place
 * counts, plus the automatic-numbering flag kept in the config file. fill reads the captions and
 * places from currentOperator().customSettings and the flag from dm_.config(). save writes the
 * list to the database first, then the flag to the config. It then stores the new values back with
 * setCurrentOperator, so windows opened later see them.
 */
#include "FrmZDYset.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CurrentOperator.h"
#include "CustomSettings.h"
#include "DataDm.h"
#include "DialogButtons.h"
#include "DispFormPos.h"
#include "EnterNavigation.h"
#include "InputLimits.h"
#include "MessageService.h"

namespace {

// The two tables run in parallel, and index i is also the caption's position in the settings list:
// 0–4 are text items, 5–7 number items and 8–10 date items.
const char* const kCaptionLabels[11] = {"字符项一：", "字符项二：", "字符项三：", "字符项四：", "字符项五：", "数值项一：",
                                        "数值项二：", "数值项三：", "日期项一：", "日期项二：", "日期项三："};
const char* const kCaptionInputs[11] = {"edtZF1", "edtZF2", "edtZF3", "edtZF4", "edtZF5", "edtSZ1",
                                        "edtSZ2", "edtSZ3", "edtRQ1", "edtRQ2", "edtRQ3"};

}  // namespace

TfrmZDYset::TfrmZDYset(TdmData& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("TfrmZDYset"));
    setWindowTitle(QStringLiteral("自定义设置"));

    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(48, 48));
    auto* note = new QLabel(QStringLiteral("客服信息中的自定义项目，根据你的需要，可以自定义字段名称 \n"
                                           "字符项1--字符项5为文本型;  数值项1--数值项3为数值型;  \n"
                                           "日期项1--日期项3为日期型"),
                            this);
    note->setObjectName(QStringLiteral("lblNote"));
    auto* header = new QHBoxLayout;
    header->addWidget(picture);
    header->addWidget(note, 1);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->addTab(placesPage(), QStringLiteral("小数位数"));
    pages->addTab(captionsPage(), QStringLiteral("自定义项目"));

    QPushButton* ok = plainButton(this, "btnOK", QStringLiteral("确定"));
    QPushButton* close = plainButton(this, "btnClose", QStringLiteral("关闭"));
    connect(ok, &QPushButton::clicked, this, &TfrmZDYset::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(pages, 1);
    layout->addLayout(buttonRow({ok, close}));
    enterMovesFocus(this);
    fill();
}

void TfrmZDYset::run(TdmData& dm, QWidget* parent) {
    TfrmZDYset window(dm, parent);
    DispFormPos(&window, 1);
    window.exec();
}

QWidget* TfrmZDYset::placesPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const char* const labels[3] = {"数    量：", "单    价：", "金    额："};
    const char* const names[3] = {"spnQuantity", "spnUnitPrice", "spnAmount"};
    for (int i = 0; i < 3; ++i) {
        places_[i] = new QSpinBox(page);
        places_[i]->setObjectName(QLatin1String(names[i]));
        // The allowed range is 0 to CustomSettings::kMostPlaces decimal places.
        places_[i]->setRange(0, CustomSettings::kMostPlaces);
        places_[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0")) * 8);
        form->addRow(QString::fromUtf8(labels[i]), places_[i]);
    }
    autoNumbering_ = new QCheckBox(QStringLiteral("自动生成编号"), page);
    autoNumbering_->setObjectName(QStringLiteral("cbAutoNumbering"));
    form->addRow(QString(), autoNumbering_);
    return page;
}

// Text items down the left, number and date items down the right.
QWidget* TfrmZDYset::captionsPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (int i = 0; i < CustomSettings::kCaptions; ++i) {
        captions_[i] = new QLineEdit(page);
        captions_[i]->setObjectName(QLatin1String(kCaptionInputs[i]));
        limitToColumn(captions_[i], QStringLiteral("KeyValue"), QStringLiteral("F_Value"));
        // Example: i = 3 goes to row 3 with its label in column 0 and the edit in column 1; i = 7
        // goes to row 2 in columns 2 and 3. The right side has six rows, 0–5.
        const int row = i < 5 ? i : i - 5;
        const int column = i < 5 ? 0 : 2;
        grid->addWidget(new QLabel(QString::fromUtf8(kCaptionLabels[i]), page), row, column);
        grid->addWidget(captions_[i], row, column + 1);
    }
    // Only the two edit columns grow, and the stretch on row 6 keeps the rows packed at the top.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(6, 1);
    return page;
}

void TfrmZDYset::fill() {
    const QStringList& settings = currentOperator().customSettings;
    // QStringList::value returns an empty string past the end, so a short or empty stored list
    // shows blank captions instead of failing.
    for (int i = 0; i < CustomSettings::kCaptions; ++i) captions_[i]->setText(settings.value(i));
    for (int i = 0; i < 3; ++i)
        places_[i]->setValue(CustomSettings::decimalPlaces(settings.value(CustomSettings::kQuantityPlaces + i)));
    autoNumbering_->setChecked(CustomSettings::autoNumbering(dm_.config()));
}

void TfrmZDYset::save() {
    OperatorValues op = currentOperator();
    QStringList settings = op.customSettings;
    // Growing the list to kCount makes sure every index written below exists even when the stored
    // list was shorter; other entries keep their old values.
    settings.resize(CustomSettings::kCount);
    for (int i = 0; i < CustomSettings::kCaptions; ++i) settings[i] = captions_[i]->text().trimmed();
    for (int i = 0; i < 3; ++i) settings[CustomSettings::kQuantityPlaces + i] = QString::number(places_[i]->value());
    QString error;
    // The database is written first; if that fails, the operator's values and the config are left
    // as they were.
    if (!CustomSettings::write(dm_.database(), settings, &error)) {
        ShowMess(QStringLiteral("保存设置失败，原有设置没有改动：") + error, MessageService::Error);
        return;
    }
    op.customSettings = settings;
    // The money format is worked out again from the new decimal places.
    op.moneyFormat = CustomSettings::moneyFormat(settings);
    const bool numbered = autoNumbering_->isChecked();
    const bool configWritten = CustomSettings::setAutoNumbering(dm_.config(), numbered);
    // If the config write fails, the operator still takes the database settings that were saved
    // but keeps the old numbering flag. The dialog then stays open with an error.
    if (configWritten) op.autoNumbering = numbered;
    setCurrentOperator(op);
    if (!configWritten) {
        ShowMess(QStringLiteral("无法写入配置文件：") + dm_.config().path(), MessageService::Error);
        return;
    }
    ShowMess(QStringLiteral("当前软件设置更改成功！"), MessageService::Information);
    // The dialog closes only after both the database and the config have been written.
    accept();
}
