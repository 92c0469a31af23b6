#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QSqlQuery;

// Rows a report reads where they are instead of a copy of them: a grid already
// holds a school's whole list, and a copy of 200,000 rows as values costs a
// gigabyte.
class ReportRows {
public:
    virtual ~ReportRows() = default;
    virtual int count() const = 0;
    // Null outside the rows and columns.
    virtual QVariant value(int row, int column) const = 0;
};

// Rows a window hands to a report under a data-source user name (frxDM,
// frxMain, frxDetail1...): a plain copy, so the window may requery afterwards,
// or a view of rows the window keeps unchanged while the report is shown.
struct ReportSource {
    ReportSource() = default;
    ReportSource(QString name, QStringList columns, QList<QVariantList> rows, int current = 0)
        : name(std::move(name)), columns(std::move(columns)), rows(std::move(rows)), current(current) {}

    QString name;
    QStringList columns;
    QList<QVariantList> rows;  // the copied rows; empty for a view
    int current = 0;  // the row that fields outside a band read
    std::shared_ptr<const ReportRows> view;  // where the rows are read when they are not copied

    int rowCount() const { return view ? view->count() : int(rows.size()); }
    bool isEmpty() const { return rowCount() == 0; }
    // Column position by name, any letter case (the database ignores it too); -1 when absent.
    int columnIndex(const QString& column) const;
    QVariant value(int row, const QString& column) const { return valueAt(row, columnIndex(column)); }
    // By column position; null outside the rows and columns.
    QVariant valueAt(int row, int column) const;
    QVariant currentValue(const QString& column) const { return value(current, column); }

    // Every row of an executed query, picture blobs left out: reports of lists
    // never move photos; a report that shows one reads it by key.
    static ReportSource fromQuery(const QString& name, QSqlQuery& query, int current = 0);
    static bool isPictureColumn(const QString& column);
};
