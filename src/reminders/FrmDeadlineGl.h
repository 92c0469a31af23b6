#pragma once

#include <QDate>

#include "ExamWarningTable.h"
#include "TListWindow.h"

class MainWindowLink;
class QCheckBox;
struct CommandContext;

// 学员考试期限提醒: the trainees still in training who are about to lose a
// passed subject or a booking - a learner permit running out with subjects
// open, failed make-up exams near the limit, 科目三 dated inside the waiting
// time, audited payments below the fee - one row per trainee and reason, red
// once its deadline has passed, within the operator's trainee scope. The
// office reads it here and goes to the trainee with "定位到此记录".
class TfrmDeadlineGl : public TListWindow {
    Q_OBJECT
public:
    TfrmDeadlineGl(TdmData& dm, MainWindowLink& main, QWidget* parent = nullptr);

    // 学员考试期限提醒 (Action408): shown modally, gone when closed.
    static void run(const CommandContext& context);
    // When the main window is first shown, for an operator who may see the list
    // and asked for it: as the due reminders show at start.
    static TfrmDeadlineGl* popUpAtStart(const CommandContext& context);

public Q_SLOTS:
    void done(int result) override;

protected:
    bool readRows(const SqlStatement& statement) override;
    QString deleteQuestion() const override { return {}; }

private:
    // Works the warnings out again when the school's data or the day changed.
    bool warningsCurrent();
    void locateTrainee();

    MainWindowLink& main_;
    ExamWarningTable warnings_;
    QCheckBox* popUp_;
    QString computedStamp_;
    QDate computedOn_;
};
