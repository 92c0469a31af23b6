#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>

#include "RecordCursor.h"

class QGroupBox;
class QLineEdit;
class QWidget;
class TdmData;

// The trainee a record of the list windows belongs to, chosen with the trainee
// picker: its file number and main data shown read-only in the editor's
// "学员档案信息" section. As a record cursor it is the editor's one trainee,
// so the record editor frame reads the link number and key from it.
class TraineeChoice : public RecordCursor {
public:
    explicit TraineeChoice(TdmData& dm);

    // The editor's section; its file number's pick button opens the picker.
    QGroupBox* panel(QWidget* editor, const QString& title);

    // The trainee with the link number (the picker's choice, a record's own
    // trainee); none when the file no longer exists.
    void chooseLink(const QVariant& link);
    void clear();
    // The chosen trainee's link number, -1 when none is chosen.
    qint64 link() const;
    // Says "学员姓名不能为空！" and puts the focus there when no trainee is shown.
    bool checkChosen();
    // Told after every choice, a cleared one included.
    void onChosen(std::function<void()> chosen) { chosen_ = std::move(chosen); }

    int rowCount() const override { return trainee_.isEmpty() ? 0 : 1; }
    QVariant value(const QString& column) const override { return trainee_.value(column); }
    bool move(Move) override { return false; }
    void reopenAt(const QString&, const QVariant&) override { chooseLink(value(QStringLiteral("F_mainID"))); }

private:
    void show();

    TdmData& dm_;
    QSqlRecord trainee_;
    QLineEdit* code_ = nullptr;
    QLineEdit* name_ = nullptr;
    QList<std::pair<QString, QLineEdit*>> boxes_;
    std::function<void()> chosen_;
};
