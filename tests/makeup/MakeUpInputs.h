/*
 * Fills a make-up editor's inputs by object name with simulated clicks and typing, through the
 * fixture's inputOf, typeOver and typeDate, so that tests drive the editor as a user would.
 */
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "OptionalDateEdit.h"
#include "TraineePaneFixture.h"

// A make-up editor's inputs as the user fills them.
namespace MakeUpInputs {

inline QComboBox* subject(QWidget* editor) { return inputOf<QComboBox>(editor, "cbbItemName"); }
inline void typeSubject(QWidget* editor, const QString& text) { typeOver(subject(editor)->lineEdit(), text); }
// Ticks the make-up date and types it.
inline void setExamDate(QWidget* editor, const QString& date) {
    auto* dates = inputOf<OptionalDateEdit>(editor, "dtpBKdate");
    // The checkbox is clicked only when no date is set yet, so calling this twice never unticks
    // the date.
    if (!dates->isSet()) QTest::mouseClick(dates->checkBox(), Qt::LeftButton, {}, QPoint(5, 5));
    typeDate(dates->dateEdit(), date);
}
inline void choose(QWidget* editor, const QString& result) {
    // Clicks each radio button in RadioGroup1 whose text matches. If none matches, nothing is
    // clicked.
    for (auto* r : inputOf(editor, "RadioGroup1")->findChildren<QRadioButton*>())
        if (r->text() == result) QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(5, 5));
}
inline void tickUpdate(QWidget* editor) {
    auto* box = inputOf<QCheckBox>(editor, "cbGXflag");
    // Like setExamDate, this never unticks a box that is already ticked.
    if (!box->isChecked()) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
}

}  // namespace MakeUpInputs
