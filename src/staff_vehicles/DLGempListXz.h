#pragma once

#include <QString>
#include <optional>

#include "RecordPicker.h"

// "员工资料选择": a staff member's name for an input that stores it (coach,
// salesman, collector, driver). Every staff member is offered, those who have
// left too, so that older records can still be filled in.
class TDLGempListXz : public RecordPicker {
    Q_OBJECT
public:
    TDLGempListXz(TdmData& dm, QWidget* parent = nullptr);

    // Shows the picker; the chosen row's F_name on OK, "" on OK over an empty
    // list, the text given back unchanged otherwise. The text picks nothing.
    QString Pick(const QString& text);

    // Name, file number and ID number found anywhere in their columns; the value
    // (nullopt for "全部") as the list type's condition.
    static SqlStatement query(const QString& columns, const QString& name, const QString& code,
                              const QString& sfzCode, int listType, const std::optional<QString>& value);

protected:
    SqlStatement statement() const override;
};
