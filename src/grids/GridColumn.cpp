/*
 * Derives a column's kind and memo flag from its field name, and maps the stored alignment number
 * to a Qt alignment.
 */
#include "GridColumn.h"

#include <QSet>

#include "DisplayRules.h"

ColumnKind GridColumn::kindOfField(const QString& fieldName) {
    // The schema's Yes/No columns; matched like the database matches names.
    static const QSet<QString> yesNoFields = {"f_useflag", "f_kemu1", "f_kemu2", "f_zk1",   "f_7x3",
                                              "f_kemu3",   "f_iftg",  "f_flag",  "f_xtflag"};
    // Names are compared lowercased, so F_SKflag and f_skflag match alike; the payment field is
    // tested before the Yes/No set and the date rule.
    const QString name = fieldName.toLower();
    if (name == QLatin1String("f_skflag")) return ColumnKind::PaymentState;
    if (yesNoFields.contains(name)) return ColumnKind::YesNo;
    if (DisplayRules::isDateField(name)) return ColumnKind::Date;
    return ColumnKind::Plain;
}

GridColumn GridColumn::forField(const QString& fieldName, const QString& caption, int width) {
    GridColumn c;
    c.fieldName = fieldName;
    c.caption = caption;
    c.width = width;
    c.kind = kindOfField(fieldName);
    // Any field name containing mem, in any case, counts as a memo column.
    c.memo = fieldName.toLower().contains(QLatin1String("mem"));
    return c;
}

Qt::Alignment GridColumn::horizontalAlignment() const {
    // Any value other than Centre or Right falls back to left.
    if (alignment == Centre) return Qt::AlignHCenter;
    if (alignment == Right) return Qt::AlignRight;
    return Qt::AlignLeft;
}
