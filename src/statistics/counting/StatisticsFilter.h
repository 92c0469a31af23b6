#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "CurrentOperator.h"
#include "SqlStatement.h"

// The inputs of the statistics windows as one plain value. A window copies its
// controls into a StatisticsFilter and hands it to one of the counting
// functions (StatisticsCounts.h); the windows themselves hold no SQL.

// The period radio group: 本年 or 历史.
enum class PeriodKind { ThisYear, History };

// A period as the window's inputs give it. `from` and `to` are the pickers,
// std::nullopt when their check box is not ticked; `today` is the office's
// day, so a count run across midnight still means one year.
struct Period {
    PeriodKind kind = PeriodKind::ThisYear;
    std::optional<QDate> from, to;
    QDate today = QDate::currentDate();
};

// The days a count covers, both ends included; an end without a date is open.
struct PeriodBounds {
    std::optional<QDate> from, to;
    bool operator==(const PeriodBounds&) const = default;
};

// 本年: 1 January to 31 December of today's year, whatever the pickers say.
// 历史: the ticked pickers; an unticked one leaves its end open.
PeriodBounds periodBounds(const Period& period);

// The period as the statistics' reports print it in "MemoDate":
// "日    期：自 <from> 至 <to>". 本年 gives its bounds as yyyy-MM-dd; 历史 the
// ticked pickers in `dateFormat`, an unticked from picker "启用系统" (since
// the system was started) and an unticked to picker "当前日期".
QString periodReportText(const Period& period, const QString& dateFormat);

// The grouping radio group rgFlag: 教练员, 车牌号码, 业务员, 报考车型.
enum class Grouping { Coach, Plate, Salesman, LicenceClass };
// The trainee column a grouping counts by.
QString groupingColumn(Grouping grouping);

// The four exam subjects (rgXM): 科目一, 桩考, 七选三, 科目三.
enum class Subject { SubjectOne, PileTest, SevenChooseThree, SubjectThree };
struct SubjectFields {
    QString caption;    // 科目一 …, also the F_XMname of the subject statistics
    QString dateField;  // the trainee's exam date of the subject
    QString passField;  // the trainee's passed flag of the subject
    QString prefix;  // the combined statistics' column stem: F_<prefix>num, F_<prefix>TGnum, F_<prefix>rate
};
const SubjectFields& subjectFields(Subject subject);
inline constexpr Subject allSubjects[] = {Subject::SubjectOne, Subject::PileTest, Subject::SevenChooseThree,
                                          Subject::SubjectThree};

// The sex radio group: 全部, 男, 女.
enum class SexChoice { All, Male, Female };

// The payment-state radio group rgSKflag: 全  部, 未付清, 已付清, 其  他.
enum class PaymentState { All, NotPaid, Paid, Other };

struct StatisticsFilter {
    Period period;
    // The text inputs, as typed (they are trimmed here): edtcode, edtName,
    // edtSFZcode, edtJTaddress, edtLXphone; found anywhere in the column.
    QString code, name, idCard, address, phone;
    SexChoice sex = SexChoice::All;
    // The four code lists: cbbBKcarType, cbbJLemp and cbbEmpName match the
    // beginning of the column (C1 keeps C1E), cbbCPcode any part of it.
    QString licenceClass, coach, plate, salesman;
    Grouping grouping = Grouping::Coach;
    Subject subject = Subject::SubjectOne;          // statistics by subject
    bool includeUnaudited = false;                  // payment statistics: 包含末审核
    PaymentState paymentState = PaymentState::All;  // payment statistics
    bool includePassed = false;                     // chart: 包含已通过
    // The operator whose trainee scope limits the trainee statistics and the
    // chart (the payment statistics cover every trainee).
    OperatorValues viewer;
};

// The conditions of the filter's inputs on the trainee table aliased "t", each
// joined by "and"; the scope condition of the viewer when withScope is set.
SqlStatement traineeFilterConditions(const StatisticsFilter& filter, bool withScope);

// "1 = 1" followed by the bounds of the period on the column; with
// dateRequired a no-date value (before 1901-08-14) never falls in the period,
// even when both ends are open.
SqlStatement periodCondition(const QString& column, const PeriodBounds& bounds, bool dateRequired);
