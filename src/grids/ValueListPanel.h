#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <optional>

class DataGrid;
class QComboBox;
class TdmData;

// One kind of value the panel lists: its item in the type box, the title of the
// value column and the statement that yields the values as F_name. A type
// without a statement (a blank entry) lists nothing and chooses no value.
struct ValueListType {
    QString item;
    QString title;
    QString valuesSql;
    QVariantList valuesParams;  // bound to the statement's "?" in order
};

// The value list left of a list: "全部" and then the values of the chosen type,
// with the type box and "刷新列表" below it. The main window's navigation panel
// and every list window use it.
class ValueListPanel : public QWidget {
    Q_OBJECT
public:
    struct Names {
        const char* list;
        const char* type;
        const char* refresh;
    };
    ValueListPanel(TdmData& dm, const QList<ValueListType>& types, const Names& names, QWidget* parent = nullptr);

    int type() const;
    // The chosen value; nullopt on the "全部" row and for a type that lists nothing.
    std::optional<QString> value() const;
    DataGrid* list() const { return list_; }

    // Refills the list for the current type, stands on "全部" and then asks for
    // the list's query once; a type that lists nothing leaves the list as it
    // stands and only asks for the query.
    void fill();

Q_SIGNALS:
    void choiceChanged();

private:
    bool listsNothing() const;

    TdmData& dm_;
    QList<ValueListType> types_;
    DataGrid* list_;
    QComboBox* type_;
    bool filling_ = false;
};

// The values statement with the "全部" row (key 0) first and the values keyed
// by their position.
QString valueListSql(const QString& valuesSql);
