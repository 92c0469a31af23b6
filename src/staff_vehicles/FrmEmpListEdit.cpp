/*
 * Edits one EmpList row on the FileRecordEditor frame. The constructor builds the inputs and binds
 * most of them to columns through binding(), so the frame loads and saves those itself. loadOwn,
 * resetOwn and ownValues cover the two things left unbound: the birthday, which may be stored in a
 * form the date input cannot read, and the photo. check refuses an empty staff number and swaps a
 * taken one for a fresh proposal, and sendMail opens a mail to the typed address.
 */
#include "FrmEmpListEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CodeCombo.h"
#include "CodePickLists.h"
#include "DataDm.h"
#include "DisplayRules.h"
#include "FileEditorInputs.h"
#include "InputLimits.h"
#include "Links.h"
#include "MessageService.h"
#include "OptionalDateEdit.h"
#include "PictureBox.h"
#include "ShownBox.h"
#include "StaffNumbering.h"

namespace {

using Input = CodePickLists::Input;
// Each entry describes one code-dictionary combo for lists()->add: its object names, captions,
// dictionary code type and the EmpList column it is bound to.
const Input kDept{"cbbDept", "sbDept", "增加部门档案", "dept", "部门资料", "F_dept"};
const Input kDuty{"cbbDuty", "sbDuty", "增加职务资料", "duty", "职务资料", "F_duty"};
const Input kXueLi{"cbbXueLI", "sbXueLi", "增加学历资料", "xueLI", "学历资料", "F_xueLI"};
const Input kHYstatus{"cbbHYstatus", "sbHYstatus", "增加婚姻状况", "hystatus", "婚姻状况资料", "F_HYstatus"};
const Input kJZjibie{"cbbJZjibie", "sbJZjibie", "增加驾照级别", "jzjibie", "驾照级别资料", "F_JZjibie"};
const Input kWYjibie{"cbbWYjibie", "sbWYjibie", "增加外语等级", "wyJibie", "外语等级资料", "F_WYjibie"};
const Input kJSJjibie{"cbbJSJjibie", "sbJSJjibie", "增加计算机等级", "jsjJibie", "计算机级别资料", "F_JSJjibie"};
const Input kGZjibie{"cbbGZjibie", "sbGZjibe", "增加工资级别", "GZjibie", "工资级别资料", "F_GZjibie"};

}  // namespace

TfrmEmpListEdit::TfrmEmpListEdit(TdmData& dm, RecordCursor& list, QWidget* parent)
    : FileRecordEditor(dm, list, QStringLiteral("EmpList"), QStringLiteral("员工档案信息"), parent) {
    setObjectName(QStringLiteral("TfrmEmpListEdit"));
    setWindowTitle(QStringLiteral("员工档案编辑"));
    buildInputs();
}

void TfrmEmpListEdit::buildInputs() {
    RecordBinding& b = binding();
    // Created in the order Tab walks them.
    setCodeBox(makeShownBox(QStringLiteral("edtCode"), this));
    edtName_ = boundText("edtName", "F_name");
    cbbSex_ = new QComboBox(this);
    cbbSex_->setObjectName(QStringLiteral("cbbSex"));
    cbbSex_->setEditable(true);
    cbbSex_->addItems({QStringLiteral("男"), QStringLiteral("女")});
    limitToColumn(cbbSex_, table(), QStringLiteral("F_sex"));
    // The sex is bound through the combo's text, and the combo is editable, so values other than 男
    // and 女 can be stored.
    b.comboText(QStringLiteral("F_sex"), cbbSex_);
    CodeCombo* dept = lists()->add(kDept, b);
    CodeCombo* duty = lists()->add(kDuty, b);
    CodeCombo* xueLi = lists()->add(kXueLi, b);
    QLineEdit* phone = boundText("edtPhone", "F_phone");
    // The birthday is not bound: loadBirthday, ownValues and unreadBirthday_ handle it.
    dtpBirthday_ = new OptionalDateEdit(this);
    dtpBirthday_->setObjectName(QStringLiteral("dtpBirthday"));
    QLineEdit* idCard = boundText("edtSFZcode", "F_SFZcode");
    CodeCombo* hyStatus = lists()->add(kHYstatus, b);
    QLineEdit* address = boundText("edtAddress", "F_address");
    CodeCombo* jzJibie = lists()->add(kJZjibie, b);
    QLineEdit* nativePlace = boundText("edtJGaddress", "F_JGaddress");
    CodeCombo* wyJibie = lists()->add(kWYjibie, b);
    CodeCombo* jsjJibie = lists()->add(kJSJjibie, b);
    CodeCombo* gzJibie = lists()->add(kGZjibie, b);
    auto* hired = new QDateEdit(this);
    hired->setObjectName(QStringLiteral("dtpLYdate"));
    hired->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    hired->setCalendarPopup(true);
    // The hiring date is a plain bound QDateEdit, so unlike the birthday it always holds some
    // date.
    b.date(QStringLiteral("F_LYdate"), hired);
    QLineEdit* skills = boundText("edtTCmem", "F_TCmem");
    edtEmail_ = boundText("edtEmail", "F_email");
    auto* send = new QPushButton(QStringLiteral("发件"), this);
    send->setObjectName(QStringLiteral("btnSendMail"));
    send->setAutoDefault(false);
    // Kept out of the Tab walk, and with autoDefault off, Enter in the form does not send mail.
    send->setFocusPolicy(Qt::NoFocus);
    connect(send, &QPushButton::clicked, this, &TfrmEmpListEdit::sendMail);
    QPlainTextEdit* memo = FileEditorInputs::remarks(this);
    b.plainText(QStringLiteral("F_memo1"), memo, false);
    auto* left = new QCheckBox(QStringLiteral("离职停用"), this);
    left->setObjectName(QStringLiteral("cbFlag"));
    // F_Flag is the 离职停用 tick; the staff list shows ticked members only with 包含已离职.
    b.tick(QStringLiteral("F_Flag"), left);
    // The photo is unbound: loadOwn, resetOwn and ownValues move it to and from F_EmpImage and
    // F_imagePath.
    Image1_ = new PictureBox(QStringLiteral("Image1"), this);

    auto* form = new QGridLayout;
    FileEditorInputs::PairGrid pairs(form);
    pairs.add(QStringLiteral("员工编号："), codeBox());
    pairs.add(QStringLiteral("员工姓名："), edtName_);
    pairs.add(QStringLiteral("性    别："), cbbSex_);
    pairs.add(QStringLiteral("部    门："), dept);
    pairs.add(QStringLiteral("职    务："), duty);
    pairs.add(QStringLiteral("学    历："), xueLi);
    pairs.add(QStringLiteral("电    话："), phone);
    pairs.add(QStringLiteral("出生日期："), dtpBirthday_);
    pairs.add(QStringLiteral("身份证号："), idCard);
    pairs.add(QStringLiteral("婚姻状况："), hyStatus);
    pairs.addWide(QStringLiteral("住    址："), address);
    pairs.add(QStringLiteral("驾照级别："), jzJibie);
    pairs.add(QStringLiteral("籍    贯："), nativePlace);
    pairs.add(QStringLiteral("外语等级："), wyJibie);
    pairs.add(QStringLiteral("计算机等级"), jsjJibie);
    pairs.add(QStringLiteral("工资级别："), gzJibie);
    pairs.add(QStringLiteral("录用日期："), hired);
    pairs.addWide(QStringLiteral("特    长："), skills);
    auto* mail = new QWidget(this);
    auto* mailRow = new QHBoxLayout(mail);
    mailRow->setContentsMargins(0, 0, 0, 0);
    mailRow->addWidget(edtEmail_, 1);
    mailRow->addWidget(send);
    pairs.addWide(QStringLiteral("电子信箱："), mail);
    // Only input columns 1 and 3 take spare width. The photo column is added last so that nextRow
    // gives the row span covering every pair.
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    form->addLayout(photoColumn(Image1_), 0, 4, pairs.nextRow(), 1);

    auto* remarksRow = new QHBoxLayout;
    remarksRow->addWidget(new QLabel(QStringLiteral("备注信息：")), 0, Qt::AlignTop);
    remarksRow->addWidget(memo, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // Stretch 1 gives the remarks box the spare height.
    layout->addLayout(remarksRow, 1);
    layout->addWidget(left);
    layout->addWidget(buttonBar());
    resize(720, 470);
}

void TfrmEmpListEdit::loadOwn(const QSqlRecord& row) {
    loadBirthday(row.value(QStringLiteral("F_birthday")));
    Image1_->showStored(row.value(QStringLiteral("F_EmpImage")), row.value(QStringLiteral("F_imagePath")).toString());
}

void TfrmEmpListEdit::resetOwn() {
    cbbSex_->setCurrentText(QStringLiteral("男"));
    // A new record gets a proposal from the numbers stored at reset time; check proposes again if
    // another record took it meanwhile.
    codeBox()->setText(proposeStaffNumber(dm()));
    loadBirthday(QVariant());
    Image1_->clear();
}

// The date input takes what it can read. An unset date with stored text that is not a no-date
// value keeps that text in unreadBirthday_ and shows it as a tooltip; for example, text the input
// cannot read such as "1985.3.2" gives the tooltip 原出生日期：1985.3.2.
void TfrmEmpListEdit::loadBirthday(const QVariant& stored) {
    dtpBirthday_->setStoredValue(stored);
    const QString text = stored.toString().trimmed();
    // A set date, or text counting as no date, keeps nothing. An empty stored value leaves
    // unreadBirthday_ empty in either branch.
    unreadBirthday_ = dtpBirthday_->isSet() || DisplayRules::isNoDate(text) ? QString() : text;
    dtpBirthday_->setToolTip(unreadBirthday_.isEmpty() ? QString() : QStringLiteral("原出生日期：") + unreadBirthday_);
}

RecordWriter::Values TfrmEmpListEdit::ownValues() const {
    // The unread text is written back only while the user has left the date unset; setting a date
    // replaces it.
    const bool keepUnread = !dtpBirthday_->isSet() && !unreadBirthday_.isEmpty();
    // File name and blob are written together as F_imagePath and F_EmpImage.
    const PictureStore::Stored photo = Image1_->stored();
    return {{QStringLiteral("F_birthday"), keepUnread ? unreadBirthday_ : dtpBirthday_->storedValue()},
            {QStringLiteral("F_imagePath"), photo.fileName},
            {QStringLiteral("F_EmpImage"), photo.blob}};
}

bool TfrmEmpListEdit::check() {
    if (codeBox()->text().trimmed().isEmpty()) {
        ShowMess(QStringLiteral("当前员工编号不能为空！"), MessageService::Information);
        codeBox()->setFocus();
        return false;
    }
    // When codeTaken reports the number in use, the box gets a new proposal and saving goes on
    // without asking.
    if (codeTaken()) codeBox()->setText(proposeStaffNumber(dm()));
    return true;
}

QWidget* TfrmEmpListEdit::firstInput() const { return edtName_; }

void TfrmEmpListEdit::sendMail() {
    const QString address = edtEmail_->text().trimmed();
    // The only test is an @ somewhere in the trimmed text; mailUrl forms the address and the
    // desktop's handler opens it.
    if (!address.contains(u'@')) {
        ShowMess(QStringLiteral("非法电子邮箱！"), MessageService::Error);
        edtEmail_->setFocus();
        return;
    }
    QDesktopServices::openUrl(mailUrl(address));
}
