#pragma once

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

#include "GridColumn.h"
#include "Report.h"
#include "ReportCommands.h"

class CommandBar;
class CountStatusBar;
class DataGrid;
class GridCursor;
class QAction;
class QVBoxLayout;
class RecordCursor;
class TdmData;

// What the list-window and statistics frames share: a window of named
// commands over one grid. The tool bar on top carries the frame's own
// commands, the navigation, 打印/设置/导出 and 退出; its keys act wherever the
// focus is; the grid has its stored layout (loaded when the window is first
// shown), title sort and pop-up menu; the status bar at the foot shows the
// count. A frame puts its inputs between the bar and the grid.
class GridCommandWindow : public QDialog {
    Q_OBJECT
public:
    DataGrid* grid() const { return grid_; }
    RecordCursor& cursor();

protected:
    // Where the grid's layout is stored, the report it prints, the sheet it exports.
    struct Output {
        QString layoutKey;
        QString reportTemplate;
        QString exportTitle;
    };

    GridCommandWindow(TdmData& dm, const QString& objectName, const QString& caption, Output output,
                      QWidget* parent);
    ~GridCommandWindow() override;

    TdmData& dm() const { return dm_; }
    CommandBar* bar() const { return bar_; }
    QAction* command(const QString& name) const;
    // The window's column, the bar on top; the frame adds its rows to it.
    QVBoxLayout* column() const { return column_; }
    CountStatusBar* status() const { return status_; }

    // The grid with its design columns; its cursor reads the rows again with `reopen`.
    DataGrid* createGrid(QWidget* parent, const GridColumns& columns, std::function<void()> reopen);
    // The status bar, at the foot of the column.
    void addStatusBar();
    // After the frame's own commands: the navigation, 打印 (the frame's print),
    // 设置 and 导出 under the frame's names for them, and 退出; then the keys:
    // Esc, PageUp, PageDown, Home and End with the frame's own.
    void addStandardCommands(const char* designName, const char* exportName, QHash<int, QString> keys);
    virtual void print() = 0;
    // The report of the grid's rows with the text objects; nothing for an empty grid.
    void previewRows(const ReportCommands::TextObjects& texts);
    // Once, when the window is first shown and its stored layout is loaded.
    virtual void opened() {}

    void showEvent(QShowEvent* event) override;

private:
    TdmData& dm_;
    const Output output_;
    QVBoxLayout* column_;
    CommandBar* bar_;
    DataGrid* grid_ = nullptr;
    std::unique_ptr<GridCursor> cursor_;
    CountStatusBar* status_ = nullptr;
    Report report_;
    bool shown_ = false;
};
