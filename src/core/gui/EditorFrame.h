#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include "RecordCursor.h"

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QWidget;
class TdmData;

// What every record editor shares: "确定"/"取消", Ctrl+S, Esc, Enter as Tab,
// "连续新增" for new records, the record navigator over the caller's list in
// edit mode, the two captions, and the save flow: check, write in one
// transaction, refresh the caller, then close or start the next record.
// An editor adds its inputs, its rules and the bar from buttonBar().
class EditorFrame : public QDialog {
    Q_OBJECT
public:
    enum Mode { New = 0, Edit = 1 };

    // The caption names the record ("学员补考记录"); the modes add " - 新增"/" - 修改".
    // The records are the caller's list the navigator walks; nullptr for none.
    EditorFrame(TdmData& dm, RecordCursor* records, const QString& caption, QWidget* parent);

    // Fills the pick lists, then loads the caller's current record or resets for a new one.
    void prepare(Mode mode);
    // Places the window as every editor is placed and shows it modally.
    int runModal();
    bool isEditing() const { return editing_; }

    // "确定": true when the record was saved.
    bool save();
    void navigate(RecordCursor::Move to);

protected:
    void setEditing(bool editing);
    // An editor that always closes after its save hides "连续新增" in both modes.
    void withoutContinuousEntry() { continuousOffered_ = false; }
    QWidget* buttonBar() const { return buttonBar_; }
    QCheckBox* continuousEntry() const { return continuous_; }
    TdmData& dm() const { return dm_; }
    RecordCursor* records() const { return records_; }

    virtual void fillLists() {}
    virtual void loadCurrent() = 0;
    virtual void resetInputs() = 0;
    // Tells the user what is missing and puts the focus there; false stops the save.
    virtual bool check() { return true; }
    // Every statement of the save, inside the one transaction.
    virtual bool write(QSqlDatabase db) = 0;
    // After the commit: the caller's list reads again and stands on the record.
    virtual void showSaved() = 0;
    // Where the typing starts again for the next record of a continuous entry.
    virtual QWidget* firstInput() const = 0;

    void showEvent(QShowEvent* event) override;

private:
    TdmData& dm_;
    RecordCursor* records_;
    QString caption_;
    bool editing_ = false;
    bool continuousOffered_ = true;
    bool enterInstalled_ = false;
    QWidget* buttonBar_;
    QCheckBox* continuous_;
    QWidget* navigator_;
    QPushButton* ok_;
};
