/*
 * Reads and writes a grid's column layout in cfg_Grid under a key, and wires the context-menu
 * commands for it. LoadGridLayout turns each stored row into a GridColumn in F_Order order and
 * replaces the grid's columns only when at least one row was found; SaveGridLayout updates the
 * existing rows inside one transaction. ChooseGridFields applies the visibility dialog, and
 * addGridLayoutMenu puts both commands on the grid's right-click menu.
 */
#include "GridLayout.h"

#include <QAction>
#include <QSqlQuery>

#include "DataDm.h"
#include "DataGrid.h"
#include "FrmDispFieldXZ.h"
#include "MessageService.h"
#include "SqlDialect.h"
#include "SqlStatement.h"
#include "Transaction.h"

namespace {
const QString kFailed = QStringLiteral("操作失败，请检查数据连接... ");
}

bool LoadGridLayout(TdmData& dm, DataGrid* grid, const QString& key) {
    QSqlQuery q(dm.database());
    SqlDialect::setForwardOnly(q);
    // Rows with an empty field name are skipped; the query is forward-only because its rows are
    // read once.
    const bool ok = execQuiet(q, {QStringLiteral("select F_FieldName, F_Caption, F_Width, F_Visible, F_ReadOnly, "
                                                 "F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType "
                                                 "from cfg_Grid where F_name = ? and F_FieldName <> '' order by F_Order"),
                                  {key}});
    if (!ok) {
        ShowMess(kFailed, 3);
        return false;
    }
    GridColumns columns;
    while (q.next()) {
        // forField sets kind and memo from the name; the stored values then set the rest.
        GridColumn c = GridColumn::forField(q.value(0).toString(), q.value(1).toString(), q.value(2).toInt());
        c.visible = q.value(3).toInt() != 0;
        c.readOnly = q.value(4).toInt() != 0;
        const int alignment = q.value(5).toInt();
        // An alignment outside 0 to 2 keeps the default left; a footer type other than 1 or 2
        // becomes no footer.
        if (alignment >= GridColumn::Left && alignment <= GridColumn::Right) c.alignment = alignment;
        c.displayFormat = q.value(6).toString();
        c.footerValue = q.value(7).toString();
        const int footer = q.value(8).toInt();
        c.footerType = footer == GridColumn::StaticText || footer == GridColumn::Sum ? footer : GridColumn::NoFooter;
        columns.append(c);
    }
    // No stored rows leave the design columns from setColumns in place and still count as success.
    if (!columns.isEmpty()) grid->setColumns(columns);
    return true;
}

bool SaveGridLayout(TdmData& dm, DataGrid* grid, const QString& key) {
    const GridColumns columns = grid->columns();
    // A layout is stored whole or not at all: half of one would show columns
    // in orders and widths nobody chose.
    Transaction transaction(dm.database());
    if (!transaction.active()) {
        ShowMess(kFailed, 3);
        return false;
    }
    // The loop index is written as F_Order, so the current screen order is what is saved; only
    // rows that already exist are updated, and no row is inserted for a column without one.
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn& c = columns[i];
        // RunSQL tells the user of a failure; leaving rolls back what was written.
        if (!dm.RunSQL(QStringLiteral("update cfg_Grid set F_Caption = ?, F_Width = ?, F_ReadOnly = ?, "
                                      "F_Visible = ?, F_Order = ?, F_Alignment = ?, F_DisplayFormat = ?, "
                                      "F_FooterValue = ?, F_FooterType = ? "
                                      "where F_name = ? and F_FieldName = ?"),
                       {c.caption, c.width, c.readOnly ? 1 : 0, c.visible ? 1 : 0, i, c.alignment, c.displayFormat,
                        c.footerValue, c.footerType, key.toLower(), c.fieldName}))
            return false;
    }
    if (transaction.commit()) return true;
    ShowMess(kFailed, 3);
    return false;
}

void ChooseGridFields(DataGrid* grid) {
    TFrmDispFieldXZ dialog(grid->columns(), grid->window());
    if (dialog.exec() != QDialog::Accepted) return;
    const QList<bool> ticked = dialog.ticked();
    // Tick i sets the visibility of screen position i, matching the dialog's column order.
    for (int i = 0; i < ticked.size(); ++i) grid->setColumnVisible(i, ticked[i]);
}

void addGridLayoutMenu(TdmData& dm, DataGrid* grid, const QString& key) {
    auto* fields = new QAction(QStringLiteral("显示字段列表"), grid);
    fields->setObjectName(QStringLiteral("miFieldList"));
    QObject::connect(fields, &QAction::triggered, grid, [grid] { ChooseGridFields(grid); });
    auto* save = new QAction(QStringLiteral("保存当前设置"), grid);
    save->setObjectName(QStringLiteral("miSaveLayout"));
    // dm is captured by reference, so it must outlive the grid's actions.
    QObject::connect(save, &QAction::triggered, grid, [&dm, grid, key] {
        // Saves only when the confirmation returns 1.
        if (ShowMess(QStringLiteral("真的要保存当前网格设置吗？"), 1) == 1) SaveGridLayout(dm, grid, key);
    });
    grid->addAction(fields);
    grid->addAction(save);
    // The grid's actions become its right-click menu.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
}
