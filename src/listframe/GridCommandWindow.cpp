/*
 * Builds the shared window for the grid frames as one vertical column: the command bar sits on
 * top, the frame adds its inputs, then the grid from createGrid and the status bar from
 * addStatusBar. createGrid must run before addStandardCommands, because the navigation is built on
 * the cursor that createGrid makes and the print, design and export commands read grid_. These
 * commands take the template, layout key and sheet title from the Output given at construction. On
 * the first show only, the stored layout is loaded into the grid and opened() lets the frame start
 * reading.
 */
#include "GridCommandWindow.h"

#include <QVBoxLayout>

#include "CommandBar.h"
#include "CountStatusBar.h"
#include "DataGrid.h"
#include "GridCursor.h"
#include "GridExport.h"
#include "GridLayout.h"
#include "GridSource.h"

GridCommandWindow::GridCommandWindow(TdmData& dm, const QString& objectName, const QString& caption, Output output,
                                     QWidget* parent)
    : QDialog(parent), dm_(dm), output_(std::move(output)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(2);
    // The bar comes first on screen; its commands come once the grid is there.
    bar_ = new CommandBar(this);
    column_->addWidget(bar_);
    resize(1100, 620);
}

GridCommandWindow::~GridCommandWindow() = default;

// Precondition: createGrid has run, since cursor_ is only made there.
RecordCursor& GridCommandWindow::cursor() { return *cursor_; }

QAction* GridCommandWindow::command(const QString& name) const { return bar_->command(name); }

DataGrid* GridCommandWindow::createGrid(QWidget* parent, const GridColumns& columns, std::function<void()> reopen) {
    grid_ = new DataGrid(parent);
    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->setColumns(columns);
    grid_->setTitleSortEnabled(true);
    // The pop-up layout menu gets the same key that showEvent loads the layout with.
    addGridLayoutMenu(dm_, grid_, output_.layoutKey);
    // The cursor works on this grid and calls reopen to read the rows again; the navigation
    // commands act through it.
    cursor_ = std::make_unique<GridCursor>(grid_, std::move(reopen));
    return grid_;
}

void GridCommandWindow::addStatusBar() {
    status_ = new CountStatusBar(this);
    column_->addWidget(status_);
}

// keys is taken by value so the frame's own bindings stay. QHash::insert overwrites, so a frame
// binding on Esc, PageUp, PageDown, Home or End is replaced by the standard command.
void GridCommandWindow::addStandardCommands(const char* designName, const char* exportName, QHash<int, QString> keys) {
    bar_->addSeparator();
    bar_->addNavigation(*cursor_);
    bar_->addSeparator();
    bar_->add("tbPrint", QStringLiteral("打印"), [this] { print(); });
    bar_->add(designName, QStringLiteral("设置"), [this] {
        ReportCommands::design(dm_, report_, output_.reportTemplate, gridSource(*grid_, QStringLiteral("frxDM")), this);
    });
    bar_->add(exportName, QStringLiteral("导出"), [this] { ExportGridToExcel(grid_, output_.exportTitle); });
    bar_->addSeparator();
    bar_->add("tbExit", QStringLiteral("退出"), [this] { close(); });
    keys.insert(Qt::Key_Escape, QStringLiteral("tbExit"));
    keys.insert(Qt::Key_PageUp, QStringLiteral("tbPrior"));
    keys.insert(Qt::Key_PageDown, QStringLiteral("tbNext"));
    keys.insert(Qt::Key_Home, QStringLiteral("tbFirst"));
    keys.insert(Qt::Key_End, QStringLiteral("tbLast"));
    bar_->bindKeys(keys);
}

void GridCommandWindow::previewRows(const ReportCommands::TextObjects& texts) {
    ReportCommands::preview(dm_, report_, output_.reportTemplate, gridSource(*grid_, QStringLiteral("frxDM")), texts,
                            this);
}

void GridCommandWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends showEvent each time the window becomes visible, for example on restore. shown_
    // limits the layout load and opened() to the first time, so showing the window again does not
    // read the rows again.
    if (shown_) return;
    shown_ = true;
    // The layout loads before opened(), so the frame's first read fills a grid that already has
    // its stored layout.
    LoadGridLayout(dm_, grid_, output_.layoutKey);
    opened();
}
