#pragma once

#include <QString>
#include <optional>

#include "RecordPicker.h"

// "车辆资料选择": a vehicle's plate for an input that stores it. Every vehicle
// is offered, those out of use too.
class TDLGcarListXz : public RecordPicker {
    Q_OBJECT
public:
    TDLGcarListXz(TdmData& dm, QWidget* parent = nullptr);

    // Shows the picker; the chosen row's F_code on OK, "" on OK over an empty
    // list, the text given back unchanged otherwise. The text picks nothing.
    QString Pick(const QString& text);

    // Plate, engine number and chassis number found anywhere in their columns;
    // the value (nullopt for "全部") as the list type's condition. The last list
    // type is blank and adds none.
    static SqlStatement query(const QString& columns, const QString& plate, const QString& engine,
                              const QString& chassis, int listType, const std::optional<QString>& value);

protected:
    SqlStatement statement() const override;
};
