#pragma once

#include "GridCommandWindow.h"
#include "ListWindowDescription.h"
#include "SqlStatement.h"

class OptionalDateEdit;
class QComboBox;
class QHBoxLayout;
class QLineEdit;

// The list-window frame: tool bar with the record commands, navigation and
// output, keys that act wherever the focus is, the search row with the date
// range, the value list beside the grid with its stored layout, and the record
// count. A member gives its description and, where it differs, its conditions,
// its guard on change and delete, and its delete question.
class TListWindow : public GridCommandWindow {
    Q_OBJECT
public:
    TListWindow(TdmData& dm, ListWindowDescription description, QWidget* parent = nullptr);
    ~TListWindow() override;

    // The list's statement as the filters stand.
    SqlStatement listStatement() const;
    // Runs the list's statement and shows the record count.
    void refresh();

protected:
    // Adds a member's command to the tool bar before "删除", or first on a
    // list without record commands.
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
    // Reads the statement's rows into the grid; a member whose rows are not
    // the school's tables' reads them where it keeps them.
    virtual bool readRows(const SqlStatement& statement);

    void print() override;
    void opened() override;

private:
    QWidget* createSearchRow();
    void connectFilters();
    void edit();
    void remove();
    std::optional<QDate> fromDate() const;
    std::optional<QDate> toDate() const;

    const ListWindowDescription d_;
    QComboBox* field_;
    QLineEdit* text_;
    OptionalDateEdit* from_ = nullptr;
    OptionalDateEdit* to_ = nullptr;
    QHBoxLayout* filterRow_;
    ValueListPanel* values_;
    bool ready_ = false;
};
