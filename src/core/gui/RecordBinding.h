#pragma once

#include <QSqlRecord>
#include <QVariantList>
#include <functional>
#include <vector>

#include "RecordWriter.h"

class MoneyEdit;
class OptionalDateEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// An editor's columns and the inputs that show them, each named once: the
// table gives the empty state of a new record, the load from a stored record
// and the values to write.
class RecordBinding {
public:
    void text(const QString& column, QLineEdit* input, bool trimmed = true);
    void comboText(const QString& column, QComboBox* input);          // written trimmed
    void plainText(const QString& column, QPlainTextEdit* input, bool trimmed);
    void date(const QString& column, QDateEdit* input);               // today when new or unreadable
    void optionalDate(const QString& column, OptionalDateEdit* input);
    // A stored date shown as its text, blank under the no-date rule; a blank box writes no value.
    void dateText(const QString& column, QLineEdit* input);
    void tick(const QString& column, QCheckBox* input);               // 0/1
    void number(const QString& column, QSpinBox* input);
    void number(const QString& column, QDoubleSpinBox* input);
    void money(const QString& column, MoneyEdit* input);
    // One stored value per button of the group, in button id order; a stored
    // value not in the list loads as the last button.
    void choice(const QString& column, QButtonGroup* group, const QVariantList& values, int newIndex = 0);

    // A column every save writes with the same value, shown by no input.
    void fixed(const QString& column, const QVariant& value);

    void reset() const;
    void load(const QSqlRecord& row) const;
    RecordWriter::Values values() const;

private:
    struct Entry {
        QString column;
        std::function<void()> reset;
        std::function<void(const QVariant&)> load;
        std::function<QVariant()> value;
    };
    void add(const QString& column, std::function<void()> reset, std::function<void(const QVariant&)> load,
             std::function<QVariant()> value);

    std::vector<Entry> entries_;
};
