/*
 * Keeps one entry per bound column, each holding three callables made by the typed helpers: a
 * reset for a new record, a load from a stored value, and a value for writing. reset, load and
 * values run the entries in the order the columns were bound, so values() lists columns in that
 * order. The inputs are captured as raw pointers, so they must outlive every call.
 */
#include "RecordBinding.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "DisplayRules.h"
#include "MoneyEdit.h"
#include "OptionalDateEdit.h"

void RecordBinding::add(const QString& column, std::function<void()> reset, std::function<void(const QVariant&)> load,
                        std::function<QVariant()> value) {
    entries_.push_back({column, std::move(reset), std::move(load), std::move(value)});
}

void RecordBinding::fixed(const QString& column, const QVariant& value) {
    // reset and load do nothing here; the value is copied into the lambda when the column is
    // bound.
    add(column, [] {}, [](const QVariant&) {}, [value] { return value; });
}

void RecordBinding::text(const QString& column, QLineEdit* input, bool trimmed) {
    add(column, [input] { input->clear(); }, [input](const QVariant& v) { input->setText(v.toString()); },
        [input, trimmed] { return QVariant(trimmed ? input->text().trimmed() : input->text()); });
}

void RecordBinding::comboText(const QString& column, QComboBox* input) {
    add(column, [input] { input->setCurrentText(QString()); },
        [input](const QVariant& v) { input->setCurrentText(v.toString()); },
        [input] { return QVariant(input->currentText().trimmed()); });
}

void RecordBinding::plainText(const QString& column, QPlainTextEdit* input, bool trimmed) {
    add(column, [input] { input->clear(); }, [input](const QVariant& v) { input->setPlainText(v.toString()); },
        [input, trimmed] {
            const QString text = input->toPlainText();
            return QVariant(trimmed ? text.trimmed() : text);
        });
}

void RecordBinding::date(const QString& column, QDateEdit* input) {
    add(column, [input] { input->setDate(QDate::currentDate()); },
        [input](const QVariant& v) {
            // Only the first ten characters are parsed, so stored date-time text is read by its
            // date part. Text that is not an ISO date shows today.
            const QDate stored = QDate::fromString(v.toString().left(10), Qt::ISODate);
            input->setDate(stored.isValid() ? stored : QDate::currentDate());
        },
        [input] { return QVariant(input->date().toString(Qt::ISODate)); });
}

void RecordBinding::optionalDate(const QString& column, OptionalDateEdit* input) {
    // The empty state is std::nullopt; loading and writing go through the input's own stored-value
    // conversion.
    add(column, [input] { input->setDate(std::nullopt); }, [input](const QVariant& v) { input->setStoredValue(v); },
        [input] { return QVariant(input->storedValue()); });
}

void RecordBinding::dateText(const QString& column, QLineEdit* input) {
    add(column, [input] { input->clear(); },
        [input](const QVariant& v) { input->setText(DisplayRules::isNoDate(v) ? QString() : v.toString()); },
        [input] {
            const QString text = input->text().trimmed();
            return text.isEmpty() ? QVariant() : QVariant(text);
        });
}

void RecordBinding::tick(const QString& column, QCheckBox* input) {
    add(column, [input] { input->setChecked(false); },
        [input](const QVariant& v) { input->setChecked(DisplayRules::yesNo(v)); },
        [input] { return QVariant(int(input->isChecked())); });
}

void RecordBinding::number(const QString& column, QSpinBox* input) {
    add(column, [input] { input->setValue(0); }, [input](const QVariant& v) { input->setValue(v.toInt()); },
        [input] { return QVariant(input->value()); });
}

void RecordBinding::number(const QString& column, QDoubleSpinBox* input) {
    add(column, [input] { input->setValue(0); }, [input](const QVariant& v) { input->setValue(v.toDouble()); },
        [input] { return QVariant(input->value()); });
}

void RecordBinding::money(const QString& column, MoneyEdit* input) {
    add(column, [input] { input->setValue(0); }, [input](const QVariant& v) { input->setValue(v.toDouble()); },
        [input] { return QVariant(input->amount().value_or(input->value())); });
}

// With no button checked, checkedId() is -1 and std::max writes the first value. An id beyond the
// list gives the default QVariant from value().
void RecordBinding::choice(const QString& column, QButtonGroup* group, const QVariantList& values, int newIndex) {
    add(column, [group, newIndex] { group->button(newIndex)->setChecked(true); },
        [group, values](const QVariant& v) {
            // Starting at the last index makes an unmatched value check the last button. Values
            // compare as strings, and the last match wins on duplicates. Example: values {0, 1, 2}
            // with stored "5" check button 2.
            int index = int(values.size()) - 1;
            for (int i = 0; i < values.size(); ++i)
                if (values[i].toString() == v.toString()) index = i;
            group->button(index)->setChecked(true);
        },
        [group, values] { return values.value(std::max(0, group->checkedId())); });
}

void RecordBinding::reset() const {
    for (const Entry& e : entries_) e.reset();
}

void RecordBinding::load(const QSqlRecord& row) const {
    // A column missing from the row gives a null variant, which each load treats as empty; a date
    // input, for example, then shows today.
    for (const Entry& e : entries_) e.load(row.value(e.column));
}

RecordWriter::Values RecordBinding::values() const {
    RecordWriter::Values values;
    for (const Entry& e : entries_) values.append({e.column, e.value()});
    return values;
}
