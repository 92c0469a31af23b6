/*
 * A hidden warning label. showWarnings fills it with the text ExamWarnings::line makes and shows
 * it only while the list is non-empty.
 */
#include "ExamWarningLine.h"

#include "ExamWarnings.h"

ExamWarningLine::ExamWarningLine(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("lblExamWarning"));
    setWordWrap(true);
    setStyleSheet(QStringLiteral("QLabel { color: rgb(176, 0, 0); background: rgb(255, 244, 214); "
                                 "border: 1px solid rgb(230, 190, 110); padding: 3px; }"));
    hide();
}

void ExamWarningLine::showWarnings(const QList<ExamWarning>& warnings) {
    setText(ExamWarnings::line(warnings));
    setVisible(!warnings.isEmpty());
}
