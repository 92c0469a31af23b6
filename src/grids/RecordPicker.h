#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "GridColumn.h"
#include "SqlStatement.h"
#include "ValueListPanel.h"

class DataGrid;
class QLineEdit;
class TdmData;

// The frame of the pickers that choose one record for an input (a trainee, a
// staff member, a vehicle): three search boxes, "查询(F8)", the value list on a
// panel that SpeedButton4 hides, the grid with its stored layout, 确定 and 关闭.
// Every change of a box, a value-list click and F8 run the picker's statement
// again; a double-click, Enter on the grid and 确定 confirm, 关闭 and Esc cancel.
class RecordPicker : public QDialog {
    Q_OBJECT
public:
    struct SearchBox {
        const char* name;
        QString label;
    };
    struct Description {
        QString objectName;
        QString caption;
        QList<SearchBox> boxes;  // three, left to right
        QList<ValueListType> valueTypes;
        GridColumns columns;
        QString layoutKey;
    };

    RecordPicker(TdmData& dm, const Description& description, QWidget* parent = nullptr);

    // Applies the stored layout, fills the value list for its first type (which
    // lists every record) and shows the picker modally; true on OK.
    bool choose();
    void search();

protected:
    // The statement as the boxes and the value list stand.
    virtual SqlStatement statement() const = 0;

    // A pick for a text input: the current row's column on OK, "" on OK over an
    // empty list, the input's text unchanged without OK.
    QString pickText(const QString& text, const QString& column);

    TdmData& dm() const { return dm_; }
    DataGrid* grid() const { return grid_; }
    QString boxText(int box) const;
    int listType() const;
    // nullopt on "全部" and for a type that lists nothing.
    std::optional<QString> listValue() const;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    TdmData& dm_;
    QString layoutKey_;
    QList<QLineEdit*> boxes_;
    ValueListPanel* values_;
    DataGrid* grid_;
};

// "select columns from table where (1=1) ", each box text (trimmed, when not
// empty) found anywhere in its column as typed, the chosen value as its
// column's equal, then "order by F_code".
SqlStatement pickerStatement(const QString& columns, const QString& table,
                             const QList<QPair<QString, QString>>& columnTexts, const QString& valueColumn,
                             const std::optional<QString>& value);
