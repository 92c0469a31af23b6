#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "GridColumn.h"
#include "ValueListPanel.h"

class QWidget;
class RecordCursor;
class TdmData;

// A search field of a list window: its item in "查询类型：" and the column its
// text is looked for in.
struct ListSearchField {
    QString item;
    QString column;
};

// A list type of the value list with the column a chosen value must equal.
struct ListValueType {
    ValueListType values;
    QString column;
};

// Opens a list window's editor: a new record or the list's current one, on the
// list's cursor, over the list window.
using ListEditorOpener = std::function<void(TdmData& dm, bool newRecord, RecordCursor& list, QWidget* parent)>;

// What one member of the list-window family is: the rest is the frame's.
struct ListWindowDescription {
    QString objectName;
    QString caption;
    QString selectSql;  // up to and including "where (1=1) "
    QString orderBy;
    QString dateColumn;   // the column the date range narrows; empty: no dates
    QString dateCaption;  // the label before the "from" date
    GridColumns columns;
    QList<ListSearchField> searchFields;
    QList<ListValueType> listTypes;
    QString layoutKey;
    QString reportTemplate;
    QString exportTitle;
    QString table;  // the records' table; its key F_ID is the rows' F_ID
    ListEditorOpener openEditor;
    // Files the office browses rather than scans (staff, vehicles): the list is
    // read again only on "查询" or when another filter changes, and choosing a
    // search field only empties the search text.
    bool searchOnRequest = false;
    // A button beside "查询" hides and shows the value list.
    bool valuePanelHideable = true;
    // 新增, 修改 and 删除 with their keys and the grid's double-click; a list
    // the office only reads from has none of them.
    bool recordCommands = true;
    bool footer = true;
};
