#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "GridColumn.h"
#include "ResultModel.h"

class QSqlQuery;
class QTableView;
class QTimer;
class GridFooter;
class TdmData;

// The program's one data grid: read-only, whole-row selection, centred titles
// with sort marks, one footer row, and the rows of a query held in a ResultModel.
// A window declares its design columns with setColumns(); a stored layout
// (LoadGridLayout) replaces them.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    ResultModel* model() const { return model_; }
    QTableView* view() const { return view_; }

    // Replaces the columns; they appear in the given order.
    void setColumns(const GridColumns& columns);
    // The columns in screen order with their current widths and visibility.
    GridColumns columns() const;
    void setColumnVisible(int screenPosition, bool visible);
    // The title of the field's column, as a window retitles a column by a choice.
    void setColumnTitle(const QString& field, const QString& title);
    // A fixed text under the field's column, in place of its layout's footer.
    void setColumnFooter(const QString& field, const QString& text);

    // Runs the statement through the data module and loads its rows; on failure
    // to run or to read to the end (reported as the data module reports a failed
    // open) the grid is left empty.
    bool open(TdmData& dm, const QString& sql, const QVariantList& params = {});
    // Progressive grids show the first rows of a long result at once and read
    // the rest in short slices while the user goes on working; loadFinished()
    // tells when the last row is in. Off by default: the grid is complete when
    // open() returns.
    // A slice takes about `sliceMilliseconds` (0: the fewest rows a slice reads).
    void setProgressiveLoading(bool on, int sliceMilliseconds = 15) {
        progressive_ = on;
        sliceMs_ = sliceMilliseconds;
    }
    bool isLoading() const;
    // Reads the rest of the rows now (for what needs the whole list: sorting,
    // printing, export, going to the last row).
    void finishLoading();
    // Opens a statement whose rows are the current rows whose field contains the
    // text (a search text grown from the last one): when the database is
    // unchanged since the current rows were read they are narrowed in memory,
    // otherwise the statement is read as open() reads it.
    bool openNarrowed(TdmData& dm, const QString& sql, const QVariantList& params, const QString& field,
                      const QString& text);
    // After this program wrote one record of the listed table: `sql` selects
    // that record as the list's statement would list it (no row when it no
    // longer belongs to the list). When no other program changed the database
    // since the rows were read, the record's row is replaced in place and placed
    // by orderField (the statement's order), and becomes the current row; false
    // when the list must be read again. The list then counts as read now: a
    // window refreshes or reads it after each of its writes to listed records.
    bool refreshRecord(TdmData& dm, const QString& sql, const QVariantList& params, const QString& keyField,
                       const QVariant& key, const QString& orderField);

    // Keeps the last `entries` results this grid showed: opening one of them again
    // while the database is unchanged shows the kept rows without reading them
    // anew (typing a search text and deleting it again). Off by default; setting
    // it forgets what was kept.
    void setResultCache(int entries);
    // Loads the rows of an executed query, replacing the previous rows; false,
    // with the grid empty, when the rows could not be read to their end.
    bool load(QSqlQuery& query);
    void close();

    int rowCount() const;
    // The current row in the grid's order, -1 when there is none.
    int currentRow() const;
    void setCurrentRow(int row);
    QVariant value(const QString& field) const;  // of the current row
    QVariant value(int row, const QString& field) const;
    // Makes the first row whose field equals the value current; false when none does.
    bool locate(const QString& field, const QVariant& value);

    // Title clicks sort the rows; windows that offer it switch it on.
    void setTitleSortEnabled(bool on) { titleSort_ = on; }
    // The title-click rule: the mark goes to ascending, or from ascending to
    // descending, and the rows follow unless the column is a memo.
    void titleClicked(int column);
    // Applies a sort text (an empty text restores the loaded order). False when
    // the text names a field the query has not, which leaves the order as it was.
    bool setSortText(const QString& text);
    QString sortText() const { return sortText_; }

    void setRowRule(ResultModel::RowRule rule);
    void setFooterVisible(bool visible);
    // The footer of a column, counted in the order the columns were set.
    QString footerText(int column) const;

Q_SIGNALS:
    void currentRowChanged(int row);
    // The last row of a progressive read is in (or the read failed and the grid is empty).
    void loadFinished();
    void rowDoubleClicked(int row);

private:
    void applyColumns(const GridColumns& columns);
    void changeColumn(const QString& field, const std::function<void(GridColumn&)>& change);
    void afterLoad();

    ResultModel* model_;
    QTableView* view_;
    GridFooter* footer_;
    struct CachedResult {
        QString key;
        QString stamp;
        std::shared_ptr<ResultModel::Rows> rows;
    };
    QString cacheKey(const QString& stamp, const QString& sql, const QVariantList& params) const;
    void keepCurrentRows();
    void showRows(std::shared_ptr<ResultModel::Rows> rows, const QString& key, const QString& stamp);
    bool showCached(const QString& key);
    bool openStamped(TdmData& dm, const QString& sql, const QVariantList& params, const QString& stamp);
    GridColumns columnsForLoad() const;
    bool afterSlice(ResultModel::Progress progress);

    // The statement a progressive read is reading, to read it again when this
    // program wrote to the database while the rows arrived.
    struct PendingLoad {
        TdmData* dm;
        QString sql;
        QVariantList params;
        QString key;
        QString stamp;
    };
    std::optional<PendingLoad> pending_;
    QTimer* slices_;
    bool progressive_ = false;
    int sliceMs_ = 15;
    QString currentStamp_;  // the change stamp the current rows were read under; empty when unknown

    bool titleSort_ = false;
    int cacheSize_ = 0;
    QString currentKey_;
    std::vector<CachedResult> cache_;
    QString sortText_;
};
