/*
 * Implements the EditorFrame steps that the staff and vehicle editors share. loadCurrent and
 * resetInputs fill or clear the binding and the F_code box, then hand over to the subclass's own
 * columns. write gathers the binding's, the code's and the subclass's values, and showSaved
 * reopens the list on the saved code.
 */
#include "FileRecordEditor.h"

#include <QLineEdit>

#include "CodePickLists.h"
#include "DataDm.h"
#include "FileEditorInputs.h"

FileRecordEditor::FileRecordEditor(TdmData& dm, RecordCursor& list, const QString& table, const QString& caption,
                                   QWidget* parent)
    : EditorFrame(dm, &list, caption, parent), table_(table), lists_(new CodePickLists(dm, table, this)) {}

QLineEdit* FileRecordEditor::boundText(const char* name, const char* column) {
    QLineEdit* edit = FileEditorInputs::text(name, table_, column, this);
    binding_.text(QLatin1String(column), edit);
    return edit;
}

bool FileRecordEditor::codeTaken() const {
    // For a new record rowKey() is 0. When editing, the record's own row is excluded, so keeping
    // its existing code does not count as taken.
    return dm().QueryInt(QStringLiteral("select count(*) from %1 where F_code = ? and F_ID <> ?").arg(table_),
                         {code_->text().trimmed(), rowKey()}) > 0;
}

void FileRecordEditor::fillLists() { lists_->fill(); }

void FileRecordEditor::loadCurrent() {
    // The key comes from the list's current row, and the record is then read afresh from the table
    // by that key.
    rowKey_ = records()->value(QStringLiteral("F_ID")).toLongLong();
    const QSqlRecord row = RecordWriter::read(dm().database(), table_, rowKey_);
    binding_.load(row);
    code_->setText(row.value(QStringLiteral("F_code")).toString());
    loadOwn(row);
}

void FileRecordEditor::resetInputs() {
    rowKey_ = 0;
    binding_.reset();
    code_->clear();
    resetOwn();
}

bool FileRecordEditor::write(QSqlDatabase db) {
    RecordWriter::Values values = binding_.values();
    // F_code is added by hand because the code box is kept out of the binding.
    values.append({QStringLiteral("F_code"), code_->text().trimmed()});
    values.append(ownValues());
    return RecordWriter::write(db, table_, rowKey(), values);
}

void FileRecordEditor::showSaved() { records()->reopenAt(QStringLiteral("F_code"), code_->text().trimmed()); }
