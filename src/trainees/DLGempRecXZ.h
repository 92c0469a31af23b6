#pragma once

#include <QString>
#include <optional>

#include "RecordPicker.h"

class QWidget;
class TdmData;
class TraineeChoice;

// "学员档案记录选择": finds one trainee by name, file number or address, or by
// a value of the left list (car type, coach, plate, salesman), for a record
// entered outside the main window. Every operator may pick every trainee,
// finished ones included: the picker applies no trainee scope.
class TDLGempRecXZ : public RecordPicker {
    Q_OBJECT
public:
    TDLGempRecXZ(TdmData& dm, QWidget* parent = nullptr);

    // One pick: on OK the current trainee goes into the target and its key F_ID
    // is returned (0 for an empty list, which leaves the target as it was);
    // without OK the link number passed in comes back and nothing changes.
    static qint64 pick(TdmData& dm, QWidget* caller, TraineeChoice& target, qint64 link);

    // The search statement over the given columns: name, file number and
    // address found anywhere in their columns, the value list's choice (empty
    // for "全部") as its type's condition.
    static SqlStatement query(const QString& columns, const QString& name, const QString& code,
                              const QString& address, int listType, const QString& value);

protected:
    SqlStatement statement() const override;
};
