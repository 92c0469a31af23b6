#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "GridColumn.h"
#include "SortText.h"

// The rows of one query, loaded once and kept in memory, shown through a list of
// grid columns. Sorting reorders the loaded rows without asking the database
// again; an empty sort restores the loaded order; a new load replaces the rows.
//
// A school's trainee list reaches 100,000 rows of some 40 columns, so values are
// not kept as one QVariant per cell: each field keeps a pool of its distinct
// values (numbers as 8 bytes, texts as UTF-8 in one buffer) and one 32-bit pool
// index per row.
class ResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The values of one loaded row, for row rules.
    struct RowValues {
        const ResultModel& model;
        int loadedRow;
        QVariant value(const QString& field) const;
    };
    using RowRule = std::function<bool(const RowValues&)>;

    explicit ResultModel(QObject* parent = nullptr);
    ~ResultModel() override;

    // Reads the rows of an executed query (which it takes over) to its end, from
    // its current row when it is on one; the previous rows are replaced. A read that fails before the
    // end (damaged pages, a network share gone) leaves no rows and returns false:
    // part of a list must never pass for the whole of it.
    bool load(QSqlQuery& query);

    // The same read in parts, so a long list shows its first rows at once and the
    // rest arrive while the user goes on typing: begin() replaces the rows with
    // none and keeps the query; each readFor() appends the rows it reads in about
    // that time (at least minRows of them while there are more). A failed read
    // leaves no rows, as load() does.
    enum class Progress { More, Done, Failed };
    void begin(QSqlQuery&& query);
    Progress readFor(int milliseconds, int minRows = 0);
    bool isLoading() const { return loading_ != nullptr; }
    // Reads the rest now; false when the read failed.
    bool finish();
    // No fields and no rows, as a closed query.
    void clear();

    // The loaded rows handed out and back whole, so a grid can keep a result it
    // may show again without reading it anew. Only a complete result is taken.
    struct Rows;
    std::shared_ptr<Rows> takeRows();
    void restoreRows(std::shared_ptr<Rows> rows);
    // The rows of this result whose field contains the text as SQL's LIKE
    // '%text%' finds it (letter case of A-Z ignored, NULL never matching), in
    // the query's order, sharing this result's values. Nothing when a value of
    // the field is one LIKE would first turn into text in its own way (a real
    // number, bytes): the caller then asks the database.
    std::shared_ptr<Rows> rowsContaining(const QString& field, const QString& text) const;

    // After the record whose keyField holds key was written: its row is replaced
    // by the row `one` stands on (a query of the same fields), placed where the
    // query's order by orderField (ascending, letter case ignored, as the
    // school's text columns compare) puts it, or removed when `one` has no row.
    // The rows go back to the query's order. The new position of the record, or
    // -1 when it left the list; nothing when `one` has other fields.
    std::optional<int> replaceRecord(const QString& keyField, const QVariant& key, QSqlQuery& one,
                                     const QString& orderField);

    void setColumns(const GridColumns& columns);
    const GridColumns& columns() const { return columns_; }
    // Changes one column's title or footer in place; the rows stay as they are.
    void setColumn(int column, const GridColumn& value);
    // Sort marks of the titles: 0 none, 1 ascending, 2 descending.
    void setSortMark(int column, int mark);
    int sortMark(int column) const;

    int fieldCount() const { return int(fields().size()); }
    QString fieldName(int field) const { return fields()[size_t(field)].name; }
    // Index of the field, matched without regard to case; -1 when the query has none.
    int fieldIndex(const QString& name) const;

    // Rows in the current order.
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString& field) const;
    // A text cell's stored UTF-8, without making a QVariant, for writers of a
    // whole result; empty for other cells. Valid while the rows are.
    std::optional<QByteArrayView> textBytes(int row, int field) const;
    // The cell as the grid shows it (display rules and the column's format).
    QString displayText(int row, const GridColumn& column) const;
    int loadedRow(int row) const { return int(order_[size_t(row)]); }
    // Current position of a loaded row, -1 when out of range.
    int rowOfLoaded(int loadedRow) const;

    // Changes one cell of a loaded row in place, as a window does after writing
    // that value to its record without reading the list again; the row keeps its
    // place and its colour follows the row rule. False when there is no such cell.
    bool setValue(int row, const QString& field, const QVariant& value);

    // Reorders the rows stably by the keys; no keys restore the loaded order.
    // False (and the order unchanged) when a key names no field of the query.
    bool sortBy(const QList<SortText::Key>& keys);

    // Rows for which the rule holds are drawn red on the button-face grey.
    void setRowRule(RowRule rule);
    bool isMarked(int row) const;

    double sum(int field) const;
    QString footerText(const GridColumn& column) const;

    // Bytes held for the loaded rows (values, pools, order).
    qint64 memoryBytes() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    enum Type : quint8 { Null, Integer, Real, Text, Blob };
    struct Field {
        QString name;
        std::vector<quint32> ids;      // per loaded row: index into the pool
        std::vector<quint8> types;     // pool: type of each distinct value
        std::vector<qint64> payload;   // pool: integer, double bits, or text offset and length
        QByteArray bytes;              // pool: UTF-8 of texts and bytes of blobs
        mutable std::vector<quint32> rank;  // pool: sort rank, built on first sort
    };
    // Every row read from one query. Results narrowed from it share it and list
    // the rows that belong to them.
    struct Table {
        std::vector<Field> fields;
        QHash<QString, int> fieldByName;  // lower-cased names
        size_t rows() const { return fields.empty() ? 0 : fields[0].ids.size(); }
    };
    class Loader;
    struct Loading;

    const std::vector<Field>& fields() const { return table_->fields; }
    std::vector<Field>& fields() { return table_->fields; }
    QVariant poolValue(const Field& f, quint32 id) const;
    QByteArray poolBytes(const Field& f, quint32 id) const;
    void buildRank(const Field& f) const;
    void setTable(std::shared_ptr<Table> table, std::vector<quint32> live);
    void appendRead(size_t from);
    void failLoad();
    void updateColumnFields();
    void updateMarks();
    void markRow(quint32 loaded);

    std::shared_ptr<Table> table_;
    std::vector<quint32> live_;        // loaded rows of this result, in the query's order
    std::vector<quint32> order_;       // current position -> loaded row
    std::vector<bool> marked_;         // per loaded row
    std::unique_ptr<Loading> loading_;  // set while a read is under way
    GridColumns columns_;
    std::vector<int> columnField_;     // grid column -> field, -1 when missing
    std::vector<int> marks_;
    RowRule rowRule_;
    quint64 generation_ = 0;  // counts the tables this model held, for the lookup kept below
    struct Lookup {
        QString name;
        quint64 generation = UINT64_MAX;
        int index = -1;
    };
    mutable Lookup lastLookup_;
};
