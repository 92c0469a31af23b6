#pragma once

#include <QLabel>
#include <QList>

struct ExamWarning;

// The short line an editor shows under its inputs while its trainee has exam
// deadline warnings, hidden otherwise. It only tells: saving goes on as before.
class ExamWarningLine : public QLabel {
    Q_OBJECT
public:
    explicit ExamWarningLine(QWidget* parent = nullptr);

    void showWarnings(const QList<ExamWarning>& warnings);
};
