/*
 * Builds the vehicle record editor on FileRecordEditor. buildInputs creates and binds the inputs,
 * then lays them out as a two-column form beside three picture tabs, with the remarks, the
 * out-of-use tick and the buttons below. The plate box carries F_code outside the binding.
 * loadOwn, resetOwn and ownValues handle the pictures and the plate's shown-only state, and check
 * refuses an empty or already used plate.
 */
#include "FrmCarListEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CodeCombo.h"
#include "CodePickLists.h"
#include "DataDm.h"
#include "FileEditorInputs.h"
#include "MessageService.h"
#include "MoneyEdit.h"
#include "OptionalDateEdit.h"
#include "PickButtons.h"
#include "PictureBox.h"
#include "RecordWriter.h"
#include "ShownBox.h"

namespace {

using Input = CodePickLists::Input;
// Each Input gives, in field order, the combo and button names, the hint, the code type key, the
// picker caption and the bound column.
const Input kBrand{"cbbName", "sbName", "增加车辆品牌资料", "carpinpai", "车辆品牌资料", "F_name"};
// The vehicle types are the licence classes the trainees sit for.
const Input kType{"cbbType", "sbType", "增加车辆类型", "bkcartype", "车辆类型资料", "F_type"};
const Input kModel{"cbbXingHao", "sbXingHao", "增加车辆型号", "carxinghao", "车辆型号资料", "F_xingHao"};
const Input kColour{"cbbYanSE", "sbYanSE", "增加车辆颜色", "carYanSe", "车辆颜色资料", "F_yanSE"};
const Input kDept{"cbbDept", "sbDept", "增加部门", "dept", "所属部门资料", "F_dept"};
const Input kTeam{"cbbBanZu", "sbBanZu", "增加车辆班组", "carbanZu", "所属班组资料", "F_banZu"};
const Input kStatus{"cbbStatus", "sbStatus", "增加车辆状态", "carStatus", "车辆状态资料", "F_status"};

// "车辆牌照：" and "车辆品牌：" must be filled in: their labels carry a blue asterisk.
QLabel* requiredLabel(const QString& text) {
    // The span makes QLabel read the text as rich text, so the asterisk takes its colour.
    return new QLabel(text + QStringLiteral("<span style=\"color: blue\">*</span>"));
}

}  // namespace

TfrmCarListEdit::TfrmCarListEdit(TdmData& dm, RecordCursor& list, QWidget* parent)
    : FileRecordEditor(dm, list, QStringLiteral("CarList"), QStringLiteral("车辆档案信息"), parent) {
    setObjectName(QStringLiteral("TfrmCarListEdit"));
    setWindowTitle(QStringLiteral("车辆档案 - 编辑"));
    buildInputs();
}

void TfrmCarListEdit::buildInputs() {
    RecordBinding& b = binding();
    // Created in the order Tab walks them.
    QLineEdit* plate = FileEditorInputs::text("edtCode", table(), "F_code", this);
    setCodeBox(plate);
    CodeCombo* brand = lists()->add(kBrand, b);
    // Kept for firstInput, where a continuous entry starts.
    brand_ = brand;
    CodeCombo* type = lists()->add(kType, b);
    CodeCombo* model = lists()->add(kModel, b);
    CodeCombo* colour = lists()->add(kColour, b);
    QLineEdit* engine = boundText("edtFDJcode", "F_FDJcode");
    QLineEdit* chassis = boundText("edtCJcode", "F_CJcode");
    QDoubleSpinBox* load = FileEditorInputs::number("rceZaiZhong", this);
    b.number(QStringLiteral("F_ZaiZhong"), load);
    QLineEdit* seats = boundText("edtZuoWei", "F_ZuoWei");
    QLineEdit* fuel = boundText("edtYouHao", "F_YouHao");
    QDoubleSpinBox* mileage = FileEditorInputs::number("rceKaiShiLC", this);
    b.number(QStringLiteral("F_KaishiLC"), mileage);
    auto* bought = new OptionalDateEdit(this);
    bought->setObjectName(QStringLiteral("dtpGRdate"));
    b.optionalDate(QStringLiteral("F_GRdate"), bought);
    auto* price = new MoneyEdit(this);
    price->setObjectName(QStringLiteral("ceGRprice"));
    price->setDisplayFormat(QStringLiteral("￥,0.00##;-￥,0.00##"));
    b.money(QStringLiteral("F_GRprice"), price);
    CodeCombo* dept = lists()->add(kDept, b);
    CodeCombo* team = lists()->add(kTeam, b);
    CodeCombo* status = lists()->add(kStatus, b);
    QLineEdit* driver = boundText("cbeJSYemp", "F_JSYemp");
    attachStaffPicker(driver, dm());
    QPlainTextEdit* memo = FileEditorInputs::remarks(this);
    b.plainText(QStringLiteral("F_memo1"), memo, false);
    auto* outOfUse = new QCheckBox(QStringLiteral("停  用"), this);
    outOfUse->setObjectName(QStringLiteral("cbFlag"));
    b.tick(QStringLiteral("F_flag"), outOfUse);

    auto* form = new QGridLayout;
    // The two required inputs share row 0, and the remaining pairs start at row 1.
    form->addWidget(requiredLabel(QStringLiteral("车辆牌照：")), 0, 0);
    form->addWidget(plate, 0, 1);
    form->addWidget(requiredLabel(QStringLiteral("车辆品牌：")), 0, 2);
    form->addWidget(brand, 0, 3);
    const std::pair<const char*, QWidget*> pairs[] = {
        {"车辆类型：", type},      {"车辆型号：", model},    {"车辆颜色：", colour},   {"发动机号：", engine},
        {"车 架 号：", chassis},   {"载重(吨)：", load},     {"座位(个)：", seats},    {"油耗(L/km)", fuel},
        {"开始里程：", mileage},   {"购入日期：", bought},   {"购入金额：", price},    {"所属部门：", dept},
        {"所属班组：", team},      {"车辆状态：", status},   {"驾 驶 员：", driver}};
    for (int i = 0; i < int(std::size(pairs)); ++i) {
        // Pair i goes to row 1 + i/2, with its label in column 0 or 2. For example, the chassis
        // pair (i = 4) lands on row 3, column 0, and the driver pair (i = 14) sits alone on row 8.
        const int row = 1 + i / 2, column = (i % 2) * 2;
        form->addWidget(new QLabel(QString::fromUtf8(pairs[i].first)), row, column);
        form->addWidget(pairs[i].second, row, column + 1);
    }
    // Only the two input columns stretch, so the labels keep their natural width.
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    auto* upper = new QHBoxLayout;
    upper->addLayout(form, 1);
    upper->addWidget(buildPictures());
    auto* remarksRow = new QHBoxLayout;
    remarksRow->addWidget(new QLabel(QStringLiteral("备注信息：")), 0, Qt::AlignTop);
    remarksRow->addWidget(memo, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    // The remarks row takes the spare height through its stretch of 1.
    layout->addLayout(remarksRow, 1);
    layout->addWidget(outOfUse);
    layout->addWidget(buttonBar());
    resize(860, 470);
}

QWidget* TfrmCarListEdit::buildPictures() {
    // Three fixed-size picture tabs share one pair of buttons, which act on whichever tab is in
    // view.
    auto* column = new QWidget(this);
    pages_ = new QTabWidget(column);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    const QString titles[] = {QStringLiteral("图片一"), QStringLiteral("图片二"), QStringLiteral("图片三")};
    for (int i = 0; i < 3; ++i) {
        images_[i] = new PictureBox(QStringLiteral("Image%1").arg(i + 1), pages_);
        images_[i]->setFixedSize(240, 180);
        pages_->addTab(images_[i], titles[i]);
    }
    auto* loadButton = new QPushButton(QStringLiteral("载入图片"), column);
    loadButton->setObjectName(QStringLiteral("btnLoadPicture"));
    auto* clearButton = new QPushButton(QStringLiteral("清空显示"), column);
    clearButton->setObjectName(QStringLiteral("btnClearPicture"));
    for (QPushButton* button : {loadButton, clearButton}) {
        // The buttons are not auto-default and take no focus, so they never become the dialog's
        // default button, and Tab passes them by.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(loadButton, &QPushButton::clicked, this, [this] { pictureInView()->load(); });
    connect(clearButton, &QPushButton::clicked, this, [this] { pictureInView()->clear(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(loadButton);
    buttons->addWidget(clearButton);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
    layout->addStretch();
    return column;
}

// The tabs were added in image order, so the current tab index is also the images_ index.
PictureBox* TfrmCarListEdit::pictureInView() const { return images_[pages_->currentIndex()]; }

void TfrmCarListEdit::loadOwn(const QSqlRecord& row) {
    // A loaded record's plate box is set shown-only, and resetOwn lifts that state for a new
    // record.
    setShownOnly(codeBox(), true);
    for (int i = 0; i < 3; ++i)
        images_[i]->showStored(row.value(QStringLiteral("F_CarImage%1").arg(i + 1)),
                               row.value(QStringLiteral("F_ImagePath%1").arg(i + 1)).toString());
}

void TfrmCarListEdit::resetOwn() {
    setShownOnly(codeBox(), false);
    for (PictureBox* image : images_) image->clear();
}

RecordWriter::Values TfrmCarListEdit::ownValues() const {
    RecordWriter::Values values;
    for (int i = 0; i < 3; ++i) {
        const PictureStore::Stored picture = images_[i]->stored();
        values.append({QStringLiteral("F_CarImage%1").arg(i + 1), picture.blob});
        values.append({QStringLiteral("F_ImagePath%1").arg(i + 1), picture.fileName});
    }
    return values;
}

bool TfrmCarListEdit::check() {
    const QString plate = codeBox()->text().trimmed();
    QString refusal;
    // The empty plate is tested first, so codeTaken never runs on an empty code.
    if (plate.isEmpty())
        refusal = QStringLiteral("车辆牌照不能为空，请输入车辆牌照！");
    else if (codeTaken())
        refusal = QStringLiteral("车辆牌照“%1”已有车辆档案，不能重复登记！").arg(plate);
    if (refusal.isEmpty()) return true;
    ShowMess(refusal, MessageService::Information);
    // Focus returns to the plate box whichever refusal was shown.
    codeBox()->setFocus();
    return false;
}

// A new vehicle starts with its plate; the next of a continuous entry with its brand.
QWidget* TfrmCarListEdit::firstInput() const { return brand_; }
