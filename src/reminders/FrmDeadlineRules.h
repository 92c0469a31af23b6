#pragma once

#include <QDialog>

#include "ExamRules.h"

class QSpinBox;
class QTableWidget;
class TdmData;

// 考试期限规则: the school keeps the exam deadline rules of its region - the
// learner permit's validity, how early the office is warned, the bookings per
// subject and the waiting days before 科目三 per licence class. Saved rules
// apply to the next warnings list and editor that opens.
class TfrmDeadlineRules : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDeadlineRules(TdmData& dm, QWidget* parent = nullptr);

    // Opens the window modally, placed as small dialogs are.
    static void run(TdmData& dm, QWidget* parent);

    // The rules as the inputs stand.
    ExamRules rules() const;

private:
    QWidget* permitBox();
    QWidget* namedBox(const QString& title, QTableWidget* table, const char* addName, const char* deleteName,
                      int newValue);
    void fill(const ExamRules& rules);
    // Tells the user about an empty or repeated name and selects it; false stops the save.
    bool check();
    void save();

    TdmData& dm_;
    QSpinBox* permitYears_;
    QSpinBox* warnMonths_;
    QTableWidget* attempts_;
    QTableWidget* waiting_;
};
