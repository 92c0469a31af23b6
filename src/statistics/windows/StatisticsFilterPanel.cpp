/*
 * Builds the shared input panel of the statistics windows and reads it back. The constructor lays
 * out the period row, then a grid of five text inputs, the sex choice and four code lists. Last
 * comes the extra row, which holds rgFlag when the window groups and ends with a stretch that
 * members insert before. fill copies every input into a StatisticsFilter, while grouping and
 * period turn the radio choices into their enum values, with fallbacks when nothing is checked.
 */
#include "StatisticsFilterPanel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "CodeListRefill.h"
#include "DateRange.h"
#include "InputLimits.h"
#include "OptionalDateEdit.h"
#include "RadioGroup.h"

StatisticsFilterPanel::StatisticsFilterPanel(TdmData& dm, const QString& dateCaption, bool grouping, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pnlFilter"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(4);
    layout->addWidget(createPeriodRow(dateCaption));

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(4);
    // Each pair takes two grid columns, the label at 2*pair and the input at 2*pair+1, and only
    // input columns stretch; for example, pair 3 lands in columns 6 and 7.
    const auto place = [this, fields](int row, int pair, const QString& label, QWidget* input) {
        fields->addWidget(new QLabel(label, this), row, pair * 2);
        fields->addWidget(input, row, pair * 2 + 1);
        fields->setColumnStretch(pair * 2 + 1, 1);
    };
    place(0, 0, QStringLiteral("档案编号："), code_ = textInput("edtcode"));
    place(0, 1, QStringLiteral("姓    名："), name_ = textInput("edtName"));
    place(0, 2, QStringLiteral("身份证号："), idCard_ = textInput("edtSFZcode"));
    place(0, 3, QStringLiteral("家庭住址："), address_ = textInput("edtJTaddress"));
    place(0, 4, QStringLiteral("联系方式："), phone_ = textInput("edtLXphone"));
    sex_ = radioGroup(this, "rgSex", QString(), {QStringLiteral("全部"), QStringLiteral("男"), QStringLiteral("女")}, 0);
    place(1, 0, QStringLiteral("性    别："), radioBox(sex_));
    auto* refill = new CodeListRefill(dm, this);
    // The refill object, owned by the panel, is handed each list together with its type key.
    const auto list = [this, refill](const char* name, const char* typeKey) {
        QComboBox* box = codeList(name);
        refill->add(box, QString::fromLatin1(typeKey));
        return box;
    };
    place(1, 1, QStringLiteral("报考车型："), licenceClass_ = list("cbbBKcarType", "bkcartype"));
    place(1, 2, QStringLiteral("教 练 员："), coach_ = list("cbbJLemp", "jlemp"));
    place(1, 3, QStringLiteral("车牌号码："), plate_ = list("cbbCPcode", "cpcode"));
    place(1, 4, QStringLiteral("业 务 员："), salesman_ = list("cbbEmpName", "empname"));
    layout->addLayout(fields);

    extraRow_ = new QHBoxLayout;
    extraRow_->setSpacing(8);
    if (grouping) {
        // grouping_ is set only here; otherwise it stays null and grouping() answers Coach.
        grouping_ = radioGroup(this, "rgFlag", QStringLiteral("分组方式"), groupingCaptions(), 0);
        connect(grouping_, &QButtonGroup::idClicked, this, &StatisticsFilterPanel::groupingChanged);
        extraRow_->addWidget(radioBox(grouping_));
    }
    // The stretch is added last so that members can insert their inputs before it at count() - 1.
    extraRow_->addStretch(1);
    layout->addLayout(extraRow_);
}

QWidget* StatisticsFilterPanel::createPeriodRow(const QString& dateCaption) {
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    period_ = radioGroup(row, "rgPeriod", QString(), {QStringLiteral("本年"), QStringLiteral("历史")}, 0);
    line->addWidget(radioBox(period_));

    // The date line shows with 历史; both pickers start unticked, on the
    // month's first day and today.
    dateLine_ = new QWidget(row);
    dateLine_->setObjectName(QStringLiteral("pnlDates"));
    auto* dates = new QHBoxLayout(dateLine_);
    dates->setContentsMargins(0, 0, 0, 0);
    const DateRange range = addDateRange(dates, dateLine_, dateCaption);
    setMonthSoFar(range, false);
    from_ = range.from;
    to_ = range.to;
    dateLine_->setVisible(false);
    // idToggled also fires for the button being unchecked, so choosing 本年 unchecks 历史 and hides
    // the line. The line starts hidden because 本年 is checked first.
    connect(period_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (id == int(PeriodKind::History)) dateLine_->setVisible(on);
    });
    line->addWidget(dateLine_);
    line->addStretch(1);
    return row;
}

QLineEdit* StatisticsFilterPanel::textInput(const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    limitToSearchText(edit);
    return edit;
}

QComboBox* StatisticsFilterPanel::codeList(const char* name) {
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(6);
    return box;
}

Period StatisticsFilterPanel::period() const {
    Period p;
    // Any id other than 历史, including -1 when no button is checked, counts as 本年.
    p.kind = period_->checkedId() == int(PeriodKind::History) ? PeriodKind::History : PeriodKind::ThisYear;
    // An unticked picker leaves that end of the Period at its default.
    if (from_->isSet()) p.from = from_->date();
    if (to_->isSet()) p.to = to_->date();
    return p;
}

Grouping StatisticsFilterPanel::grouping() const {
    // The -1 from an unchecked group becomes 0, the first grouping.
    return grouping_ ? static_cast<Grouping>(std::max(0, grouping_->checkedId())) : Grouping::Coach;
}

const QStringList& StatisticsFilterPanel::groupingCaptions() {
    static const QStringList captions = {QStringLiteral("教 练 员"), QStringLiteral("车牌号码"),
                                         QStringLiteral("业 务 员"), QStringLiteral("报考车型")};
    return captions;
}

// QStringList::value gives an empty string for an index outside the four captions.
QString StatisticsFilterPanel::groupingCaption() const { return groupingCaptions().value(int(grouping())); }

void StatisticsFilterPanel::fill(StatisticsFilter& f) const {
    f.period = period();
    f.code = code_->text();
    f.name = name_->text();
    f.idCard = idCard_->text();
    f.address = address_->text();
    f.phone = phone_->text();
    f.sex = static_cast<SexChoice>(std::max(0, sex_->checkedId()));
    // For the editable box, currentText is whatever was typed, even if it is not in the list.
    f.licenceClass = licenceClass_->currentText();
    f.coach = coach_->currentText();
    f.plate = plate_->currentText();
    f.salesman = salesman_->currentText();
    f.grouping = grouping();
}
