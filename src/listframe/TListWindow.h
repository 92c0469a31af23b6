#pragma once

#include <QDialog>
#include <QHash>
#include <memory>

#include "ListWindowDescription.h"
#include "Report.h"
#include "SqlStatement.h"

class DataGrid;
class GridCursor;
class OptionalDateEdit;
class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolBar;

// The list-window frame: tool bar with the record commands, navigation and
// output, keys that act wherever the focus is, the search row with the date
// range, the value list beside the grid with its stored layout, and the record
// count. A member gives its description and, where it differs, its conditions,
// its guard on change and delete, and its delete question.
class TListWindow : public QDialog {
    Q_OBJECT
public:
    TListWindow(TdmData& dm, ListWindowDescription description, QWidget* parent = nullptr);
    ~TListWindow() override;

    DataGrid* grid() const { return grid_; }
    RecordCursor& cursor();
    // The list's statement as the filters stand.
    SqlStatement listStatement() const;
    // Runs the list's statement and shows the record count.
    void refresh();

protected:
    TdmData& dm() { return dm_; }
    QAction* command(const QString& name) const { return commands_.value(name); }
    // Adds a member's command to the tool bar before "删除".
    QAction* addCommand(const char* name, const QString& text);
    // Where a member puts its own filter inputs, after the date range.
    QHBoxLayout* filterRow() const { return filterRow_; }

    // The member's own conditions (trainee scope, audit state).
    virtual SqlStatement memberCondition() const { return {}; }
    // False (having told the user why) when the current record may not be
    // changed or deleted here.
    virtual bool mayChange(bool /*deleting*/) { return true; }
    virtual QString deleteQuestion() const = 0;
    // After the current row changed or the list was read.
    virtual void currentRowChanged() {}

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolBar* createToolBar();
    QWidget* createSearchRow();
    void connectFilters();
    void bindKeys();
    void open();
    void edit();
    void remove();
    void move(const QString& to);
    void print();
    std::optional<QDate> fromDate() const;
    std::optional<QDate> toDate() const;

    TdmData& dm_;
    const ListWindowDescription d_;
    QHash<QString, QAction*> commands_;
    QToolBar* toolBar_;
    QComboBox* field_;
    QLineEdit* text_;
    OptionalDateEdit* from_ = nullptr;
    OptionalDateEdit* to_ = nullptr;
    QHBoxLayout* filterRow_;
    ValueListPanel* values_;
    DataGrid* grid_;
    QLabel* count_;
    std::unique_ptr<GridCursor> cursor_;
    QHash<int, QString> keys_;
    Report report_;
    bool ready_ = false;
};
