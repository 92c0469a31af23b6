/*
 * Builds each code pick list from an Input: the combo with its picker button, the column's length
 * limit, the record binding and the shared refill helper. fill() then loads every list added this
 * way.
 */
#include "CodePickLists.h"

#include <QComboBox>

#include "CodeCombo.h"
#include "CodeListRefill.h"
#include "DLGcodeNewXZ.h"
#include "InputLimits.h"
#include "RecordBinding.h"

CodePickLists::CodePickLists(TdmData& dm, const QString& table, QWidget* window)
    : QObject(window), dm_(dm), table_(table), window_(window), refill_(new CodeListRefill(dm, this)) {}

CodeCombo* CodePickLists::add(const Input& input, RecordBinding& binding) {
    auto* list = new CodeCombo(QLatin1String(input.combo), QLatin1String(input.button), QString::fromUtf8(input.hint),
                               window_);
    TDLGcodeNewXZ::attach(dm_, list, QString::fromLatin1(input.typeKey), QString::fromUtf8(input.caption));
    QComboBox* box = list->combo();
    limitToColumn(box, table_, QLatin1String(input.column));
    binding.comboText(QLatin1String(input.column), box);
    // Registered under its code type with the refill helper, so fill() and the helper's later
    // refills reach this box too.
    refill_->add(box, QString::fromLatin1(input.typeKey));
    return list;
}

void CodePickLists::fill() { refill_->fill(); }
