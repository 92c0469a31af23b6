#pragma once

#include "EditorFrame.h"
#include "RecordBinding.h"

class CodePickLists;
class QLineEdit;

// What the staff and vehicle editors share: one record of their table, keyed
// by F_ID on the list they were opened from, the inputs bound to its columns,
// the code pick lists, and the record's number or plate (F_code) on which the
// list stands after a save.
class FileRecordEditor : public EditorFrame {
    Q_OBJECT
public:
    // The list's "新增" (newRecord) and "修改".
    template <class Editor>
    static void open(TdmData& dm, bool newRecord, RecordCursor& list, QWidget* parent) {
        Editor editor(dm, list, parent);
        editor.prepare(newRecord ? New : Edit);
        editor.runModal();
    }

protected:
    FileRecordEditor(TdmData& dm, RecordCursor& list, const QString& table, const QString& caption, QWidget* parent);

    const QString& table() const { return table_; }
    RecordBinding& binding() { return binding_; }
    CodePickLists* lists() const { return lists_; }
    // The edited record's key; 0 for a new record.
    qint64 rowKey() const { return isEditing() ? rowKey_ : 0; }
    // A text input of a column, named after its component, bound and trimmed.
    QLineEdit* boundText(const char* name, const char* column);
    // The box holding F_code; the editor keeps it out of the binding.
    void setCodeBox(QLineEdit* box) { code_ = box; }
    QLineEdit* codeBox() const { return code_; }
    // True when another record of the table already carries the trimmed code.
    bool codeTaken() const;

    // The columns the binding does not cover (pictures, what an editor keeps aside).
    virtual void loadOwn(const QSqlRecord& row) = 0;
    virtual void resetOwn() = 0;
    virtual RecordWriter::Values ownValues() const = 0;

    void fillLists() override;
    void loadCurrent() override;
    void resetInputs() override;
    bool write(QSqlDatabase db) override;
    void showSaved() override;

private:
    QString table_;
    RecordBinding binding_;
    CodePickLists* lists_;
    QLineEdit* code_ = nullptr;
    qint64 rowKey_ = 0;
};
