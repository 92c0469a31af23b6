#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "SqlStatement.h"

// What the trainee query dialog was filled in with, as plain values.
struct TraineeSearch {
    // A three-way choice of the dialog: all, yes, no.
    enum Choice { Any = 0, Yes = 1, No = 2 };
    // A date range with its check box and the marks of its two dates; an end
    // counts only when the range is on and its mark is set.
    struct DateRange {
        bool on = false;
        std::optional<QDate> from;
        std::optional<QDate> to;
    };
    // The ranges in the window's order and the columns they narrow.
    enum Range { Enrolment, AdmissionTicket, Subject1, PileTest, SevenOfThree, Subject3 };
    static QString rangeColumn(int range);

    QString name, code, sfzCode, address;
    int sex = 0;            // 0 全部, 1 男, 2 女
    int paymentState = 0;   // 0 全部, 1 未付清, 2 已付清, 3 其他
    QString carType, phone, coach, plate, salesman;
    Choice finished = No;   // the office looks for trainees still in training
    QString remarks;
    Choice subject1 = Any, pileTest = Any, sevenOfThree = Any, subject3 = Any;
    std::array<DateRange, 6> ranges{};
};

// The statement over the selected columns of T_employee: the operator's trainee
// scope first, then one condition per filled input (texts trimmed; licence
// class, coach and salesman matched at the start, the other texts anywhere,
// all taken as typed), choices and the date ranges with each end's whole day.
// No order: the caller adds it.
SqlStatement traineeSearchStatement(const QString& columns, const TraineeSearch& search, const SqlStatement& scope);
