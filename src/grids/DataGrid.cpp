/*
 * A table view over a ResultModel with a footer, filled from SQL run through TdmData. A result is
 * read either all at once or progressively: a zero-interval single-shot timer reads slices of
 * sliceMs_, and afterSlice schedules the next slice, finishes, or reads again. Finished results
 * are kept under a key built from the change stamp, the SQL and the parameters, up to cacheSize_
 * entries, and opening that key again restores them without a query. Column layout is read from
 * the header before each model change and applied again after it, so moved, resized and hidden
 * columns survive reloads.
 */
#include "DataGrid.h"

#include <QHeaderView>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "DataDm.h"
#include "GridFooter.h"
#include "MessageService.h"
#include "SqlDialect.h"
#include "SqlStatement.h"

DataGrid::DataGrid(QWidget* parent) : QWidget(parent), model_(new ResultModel(this)), view_(new QTableView(this)) {
    // A zero interval runs the next slice once the event loop is free, so input is handled between
    // slices. The timeout does nothing if loading has stopped meanwhile.
    slices_ = new QTimer(this);
    slices_->setSingleShot(true);
    slices_->setInterval(0);
    connect(slices_, &QTimer::timeout, this, [this] {
        if (model_->isLoading()) afterSlice(model_->readFor(sliceMs_));
    });
    view_->setObjectName(QStringLiteral("gridView"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    // Fixed row heights keep a grid of 100,000 rows as quick as a short one.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row gets the font height plus 6 pixels.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    QHeaderView* header = view_->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);

    footer_ = new GridFooter(view_, model_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(footer_);

    // Clicking a title sorts only when titleSort_ is set.
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (titleSort_) titleClicked(section);
    });
    connect(view_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Q_EMIT rowDoubleClicked(index.row()); });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { Q_EMIT currentRowChanged(current.isValid() ? current.row() : -1); });
}

void DataGrid::applyColumns(const GridColumns& columns) {
    model_->setColumns(columns);
    QHeaderView* header = view_->horizontalHeader();
    for (int i = 0; i < columns.size(); ++i) {
        // The header keeps sections the user dragged where they were; the new
        // columns come in screen order already.
        if (header->visualIndex(i) != i) header->moveSection(header->visualIndex(i), i);
        header->resizeSection(i, columns[i].width);
        header->setSectionHidden(i, !columns[i].visible);
    }
}

void DataGrid::setColumns(const GridColumns& columns) {
    // New columns drop the sort text and select the first row again.
    applyColumns(columns);
    sortText_.clear();
    afterLoad();
}

GridColumns DataGrid::columns() const {
    const QHeaderView* header = view_->horizontalHeader();
    const GridColumns& logical = model_->columns();
    GridColumns ordered;
    // The result is in screen order, with each column's on-screen width and visibility.
    for (int visual = 0; visual < logical.size(); ++visual) {
        const int section = header->logicalIndex(visual);
        GridColumn c = logical[section];
        c.visible = !header->isSectionHidden(section);
        // A hidden section reports no size; it keeps the width it had.
        if (c.visible) c.width = header->sectionSize(section);
        ordered.append(c);
    }
    return ordered;
}

void DataGrid::setColumnVisible(int screenPosition, bool visible) {
    // screenPosition is a visual index, mapped to the logical section here.
    view_->horizontalHeader()->setSectionHidden(view_->horizontalHeader()->logicalIndex(screenPosition), !visible);
    footer_->update();
}

void DataGrid::changeColumn(const QString& field, const std::function<void(GridColumn&)>& change) {
    const GridColumns& columns = model_->columns();
    // Every column bound to the field, matched case-insensitively, is changed. When none matches,
    // the footer is still repainted.
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].fieldName.compare(field, Qt::CaseInsensitive) != 0) continue;
        GridColumn column = columns[c];
        change(column);
        model_->setColumn(c, column);
    }
    footer_->update();
}

void DataGrid::setColumnTitle(const QString& field, const QString& title) {
    changeColumn(field, [&title](GridColumn& c) { c.caption = title; });
}

void DataGrid::setColumnFooter(const QString& field, const QString& text) {
    changeColumn(field, [&text](GridColumn& c) {
        c.footerType = GridColumn::StaticText;
        c.footerValue = text;
    });
}

bool DataGrid::open(TdmData& dm, const QString& sql, const QVariantList& params) {
    // The result is stamped with the data module's current change stamp.
    return openStamped(dm, sql, params, dm.changeStamp());
}

bool DataGrid::openStamped(TdmData& dm, const QString& sql, const QVariantList& params, const QString& stamp) {
    // The key is empty when caching is off or the stamp is empty, and showCached ignores an empty
    // key.
    const QString key = cacheKey(stamp, sql, params);
    if (showCached(key)) return true;
    QSqlQuery query;
    // A failed query empties the grid and returns false.
    if (!dm.OpenSQL(query, sql, params)) {
        close();
        return false;
    }
    // The rows shown so far move into the cache before the model is replaced.
    keepCurrentRows();
    // The whole result is read here, and the key is recorded only when the read is complete.
    if (!progressive_) {
        if (!load(query)) {
            ShowMess(TdmData::openFailedText(), MessageService::Error);
            return false;
        }
        currentKey_ = key;
        currentStamp_ = stamp;
        return true;
    }
    slices_->stop();
    // Key and stamp stay empty until the last slice arrives, so a half-read result is never
    // cached.
    currentKey_.clear();
    currentStamp_.clear();
    model_->begin(std::move(query));
    applyColumns(columnsForLoad());
    sortText_.clear();
    pending_ = PendingLoad{&dm, sql, params, key, stamp};
    // Enough rows for the first screen, quickly; the rest follow in slices short
    // enough that typing and scrolling never wait for them.
    const ResultModel::Progress first = model_->readFor(sliceMs_, 100);
    afterLoad();
    // Returns true while more rows remain to be read.
    return afterSlice(first);
}

bool DataGrid::afterSlice(ResultModel::Progress progress) {
    if (progress == ResultModel::Progress::More) {
        slices_->start();
        return true;
    }
    // With no pending load, only Done counts as success.
    if (!pending_) return progress == ResultModel::Progress::Done;
    const PendingLoad done = *pending_;
    // The pending load is cleared before any reopen, so openStamped can set a new one.
    pending_.reset();
    if (progress == ResultModel::Progress::Failed) {
        afterLoad();
        Q_EMIT loadFinished();
        ShowMess(TdmData::openFailedText(), MessageService::Error);
        return false;
    }
    // A write of this program while the rows arrived may have moved rows the
    // read had passed already: the list is read again.
    const QString stamp = done.dm->changeStamp();
    // If the stamp moved during the read, the query runs again under the new stamp through
    // openStamped.
    if (stamp != done.stamp) return openStamped(*done.dm, done.sql, done.params, stamp);
    currentKey_ = done.key;
    currentStamp_ = done.stamp;
    Q_EMIT loadFinished();
    return true;
}

bool DataGrid::isLoading() const { return model_->isLoading(); }

void DataGrid::finishLoading() {
    // Loops because afterSlice may start a fresh read when the stamp changed; each pass reads the
    // rest at once through finish().
    while (model_->isLoading()) {
        slices_->stop();
        afterSlice(model_->finish() ? ResultModel::Progress::Done : ResultModel::Progress::Failed);
    }
}

bool DataGrid::openNarrowed(TdmData& dm, const QString& sql, const QVariantList& params, const QString& field,
                            const QString& text) {
    const QString stamp = dm.changeStamp();
    const QString key = cacheKey(stamp, sql, params);
    if (showCached(key)) return true;
    // When the shown rows are complete and were read at the current stamp, the narrower result is
    // filtered from them in memory. A null result from rowsContaining falls back to the query.
    if (!model_->isLoading() && !stamp.isEmpty() && currentStamp_ == stamp) {
        if (std::shared_ptr<ResultModel::Rows> rows = model_->rowsContaining(field, text)) {
            keepCurrentRows();
            showRows(std::move(rows), key, stamp);
            return true;
        }
    }
    return openStamped(dm, sql, params, stamp);
}

bool DataGrid::refreshRecord(TdmData& dm, const QString& sql, const QVariantList& params, const QString& keyField,
                             const QVariant& key, const QString& orderField) {
    const QString outside = dm.outsideChangeStamp();
    // Works only when the current stamp begins with the outside stamp followed by a dot. Otherwise
    // false tells the caller to open the list again.
    if (model_->isLoading() || outside.isEmpty() || !currentStamp_.startsWith(outside + u'.')) return false;
    QSqlQuery one(dm.database());
    // The query is forward-only because a single pass over the record is enough.
    SqlDialect::setForwardOnly(one);
    if (!execQuiet(one, {sql, params})) return false;
    const GridColumns keep = columns();
    // With no position nothing changed. A negative position selects the first row through
    // afterLoad instead.
    const std::optional<int> position = model_->replaceRecord(keyField, key, one, orderField);
    if (!position) return false;
    applyColumns(keep);
    // The rows stand for the database as it is now, since every write of this
    // program that touches a listed record refreshes or reads the list; the kept
    // results do not.
    cache_.clear();
    currentKey_.clear();
    // currentKey_ stays empty, so these patched rows are never cached.
    currentStamp_ = dm.changeStamp();
    sortText_.clear();
    if (*position >= 0)
        setCurrentRow(*position);
    else
        afterLoad();
    return true;
}

void DataGrid::setResultCache(int entries) {
    // Any change drops every kept result; a size of 0 or less turns caching off.
    cacheSize_ = entries;
    cache_.clear();
    currentKey_.clear();
}

QString DataGrid::cacheKey(const QString& stamp, const QString& sql, const QVariantList& params) const {
    if (cacheSize_ <= 0 || stamp.isEmpty()) return {};
    // Parts are joined by the unit-separator character, and each parameter carries its type id, so
    // an int 1 and a string "1" give different keys.
    QString key = stamp + u'\x1f' + sql;
    for (const QVariant& p : params) key += u'\x1f' + QString::number(p.typeId()) + u':' + p.toString();
    return key;
}

bool DataGrid::showCached(const QString& key) {
    if (key.isEmpty()) return false;
    const auto hit = std::find_if(cache_.begin(), cache_.end(), [&](const CachedResult& c) { return c.key == key; });
    if (hit == cache_.end()) return false;
    // The hit leaves the cache while it is shown; keepCurrentRows puts it back at the newest end
    // when the grid moves on.
    std::shared_ptr<ResultModel::Rows> rows = std::move(hit->rows);
    const QString stamp = hit->stamp;
    cache_.erase(hit);
    keepCurrentRows();
    showRows(std::move(rows), key, stamp);
    return true;
}

void DataGrid::showRows(std::shared_ptr<ResultModel::Rows> rows, const QString& key, const QString& stamp) {
    slices_->stop();
    pending_.reset();
    const GridColumns keep = columns();
    model_->restoreRows(std::move(rows));
    applyColumns(keep);
    currentKey_ = key;
    currentStamp_ = stamp;
    sortText_.clear();
    afterLoad();
}

void DataGrid::keepCurrentRows() {
    if (cacheSize_ <= 0 || currentKey_.isEmpty()) return;
    cache_.push_back({currentKey_, currentStamp_, model_->takeRows()});
    currentKey_.clear();
    // The oldest entry goes first: with cacheSize_ 2 and a third result kept, the first is erased.
    if (int(cache_.size()) > cacheSize_) cache_.erase(cache_.begin());
}

GridColumns DataGrid::columnsForLoad() const {
    // The columns are read back from the header so that the user's layout survives the new rows.
    GridColumns keep = columns();
    // A grid nobody described shows every field of its query under the field's name.
    if (keep.isEmpty())
        for (int f = 0; f < model_->fieldCount(); ++f)
            keep.append(GridColumn::forField(model_->fieldName(f), model_->fieldName(f)));
    return keep;
}

bool DataGrid::load(QSqlQuery& query) {
    slices_->stop();
    pending_.reset();
    currentKey_.clear();
    currentStamp_.clear();
    // The result reports whether every row was read; columns and selection are applied either way.
    const bool complete = model_->load(query);
    applyColumns(columnsForLoad());
    sortText_.clear();
    afterLoad();
    return complete;
}

void DataGrid::close() {
    slices_->stop();
    pending_.reset();
    currentKey_.clear();
    currentStamp_.clear();
    // The layout is kept, so an empty grid still shows its columns.
    const GridColumns keep = columns();
    model_->clear();
    applyColumns(keep);
    sortText_.clear();
    afterLoad();
}

void DataGrid::afterLoad() {
    // Selecting row 0 lets listeners hear of the new rows through the selection model; an empty
    // grid emits -1 directly.
    if (model_->rowCount() > 0)
        setCurrentRow(0);
    else
        Q_EMIT currentRowChanged(-1);
}

int DataGrid::rowCount() const { return model_->rowCount(); }

int DataGrid::currentRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DataGrid::setCurrentRow(int row) {
    // Rows out of range are ignored. The target column is the first visible one, or the last
    // column when all are hidden.
    if (row < 0 || row >= model_->rowCount()) return;
    int column = 0;
    while (column < model_->columnCount() - 1 && view_->isColumnHidden(column)) ++column;
    const QModelIndex index = model_->index(row, column);
    if (!index.isValid()) {
        Q_EMIT currentRowChanged(row);  // a grid without columns still has a current record
        return;
    }
    view_->setCurrentIndex(index);
    view_->scrollTo(index);
}

QVariant DataGrid::value(const QString& field) const { return model_->value(currentRow(), field); }

QVariant DataGrid::value(int row, const QString& field) const { return model_->value(row, field); }

bool DataGrid::locate(const QString& field, const QVariant& value) {
    // Every row is read first, so a row not yet loaded can still be found. Values compare with
    // QVariant equality, and the first match is selected.
    finishLoading();
    const int f = model_->fieldIndex(field);
    if (f < 0) return false;
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->value(row, f) == value) {
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

void DataGrid::titleClicked(int column) {
    if (column < 0 || column >= model_->columnCount()) return;
    finishLoading();
    // A column already marked ascending (1) turns descending (2); any other click sorts ascending
    // and clears the other columns' marks.
    const int mark = model_->sortMark(column) == 1 ? 2 : 1;
    for (int c = 0; c < model_->columnCount(); ++c) model_->setSortMark(c, c == column ? mark : 0);
    const GridColumn& c = model_->columns()[column];
    // Memo columns take the mark but are not sorted.
    if (c.memo) return;
    const QString text = c.fieldName + (mark == 1 ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    // sortText_ changes only when the model accepts the sort.
    if (model_->sortBy(SortText::parse(text))) sortText_ = text;
}

bool DataGrid::setSortText(const QString& text) {
    finishLoading();
    bool ok = false;
    // Rejects text that does not parse or that the model cannot sort by. Each column takes the
    // mark of the first key naming its field, matched case-insensitively, and columns with no key
    // get 0.
    const QList<SortText::Key> keys = SortText::parse(text, &ok);
    if (!ok || !model_->sortBy(keys)) return false;
    sortText_ = text;
    for (int c = 0; c < model_->columnCount(); ++c) {
        int mark = 0;
        for (const SortText::Key& key : keys) {
            if (key.field.compare(model_->columns()[c].fieldName, Qt::CaseInsensitive) == 0) {
                mark = key.descending ? 2 : 1;
                break;
            }
        }
        model_->setSortMark(c, mark);
    }
    return true;
}

void DataGrid::setRowRule(ResultModel::RowRule rule) { model_->setRowRule(std::move(rule)); }

void DataGrid::setFooterVisible(bool visible) { footer_->setVisible(visible); }

QString DataGrid::footerText(int column) const {
    const GridColumns& columns = model_->columns();
    // column is the model's logical index; an index out of range gives empty text.
    return column >= 0 && column < columns.size() ? model_->footerText(columns[column]) : QString();
}
