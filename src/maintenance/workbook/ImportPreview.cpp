/*
 * Turns a sheet into typed rows and keeps them consistent while they are edited. prepare reads
 * each mapped column's rule and the keys the table holds. fill converts every mapped cell through
 * ImportValues::storedValue. setText and removeRows change the rows, while count keeps codeCounts_
 * and identityCounts_ in step with them. problem checks a row's keys against those counts and the
 * stored keys, which separates numbers repeated within the sheet from numbers the table already
 * has.
 */
#include "ImportPreview.h"

#include "Sheet.h"

QString BadCell::message() const {
    // Row 0 stands for a heading the sheet lacks, so the message names no row or value.
    if (sheetRow == 0) return QStringLiteral("字段“%1”出错，导入失败！\nExcel表中没有这一列。").arg(heading);
    return QStringLiteral("字段“%1”出错，导入失败！\n第%2行的“%3”%4。").arg(heading).arg(sheetRow).arg(value, reason);
}

ImportPreview::ImportPreview(const ImportTarget& target, QList<PreviewColumn> columns, ImportKeys stored)
    : target_(&target), columns_(std::move(columns)), stored_(std::move(stored)) {
    // If the map names the same table column twice, the last match becomes the key column.
    for (int c = 0; c < columns_.size(); ++c) {
        if (columns_[c].column.compare(target.codeColumn, Qt::CaseInsensitive) == 0) codeColumn_ = c;
        // Vehicles have no identity column, so identityColumn_ stays -1 and keyOf gives an empty
        // key for it.
        if (!target.identityColumn.isEmpty() &&
            columns_[c].column.compare(target.identityColumn, Qt::CaseInsensitive) == 0)
            identityColumn_ = c;
    }
}

std::optional<ImportPreview> ImportPreview::prepare(QSqlDatabase db, const ImportTarget& target,
                                                    const QList<MappedField>& fields, QString* error) {
    QList<PreviewColumn> columns;
    for (const MappedField& f : fields) {
        // A field whose column the table lacks, or whose column is a blob, gets no rule and stops
        // the whole preparation.
        const std::optional<ImportValues::ColumnRule> rule = ImportValues::columnRule(db, target.table, f.column);
        if (!rule) {
            if (error) *error = QStringLiteral("字段“%1”出错，导入失败！").arg(f.caption);
            return std::nullopt;
        }
        columns.append({f.caption, f.column, f.heading, *rule});
    }
    std::optional<ImportKeys> stored = ImportKeys::load(db, target);
    if (!stored) {
        if (error) *error = QStringLiteral("无法读取%1中已有的资料").arg(target.table);
        return std::nullopt;
    }
    return ImportPreview(target, std::move(columns), std::move(*stored));
}

std::optional<BadCell> ImportPreview::fill(const Sheet& sheet, const std::function<void(int)>& progress) {
    QList<int> sheetColumns;
    bool anyMapped = false;
    for (const PreviewColumn& c : columns_) {
        // Each preview column gets its sheet column index, or -1 when it is not filled from the
        // sheet.
        sheetColumns.append(c.heading.isEmpty() ? -1 : sheet.columnOf(c.heading));
        // A heading the sheet lacks is reported before any row is added.
        if (!c.heading.isEmpty() && sheetColumns.last() < 0) return BadCell{0, c.heading, QString(), QString()};
        anyMapped = anyMapped || !c.heading.isEmpty();
    }
    // With no mapped field at all, nothing is added and no error is returned.
    if (!anyMapped) return std::nullopt;

    // Rows are appended, so a second fill adds to the rows already held.
    rows_.reserve(rows_.size() + sheet.rows.size());
    for (int r = 0; r < sheet.rows.size(); ++r) {
        // Progress is reported at rows 0, 512, 1024 and so on, then once more with the full count
        // at the end.
        if (progress && r % 512 == 0) progress(r);
        // Columns not filled from the sheet keep a null QVariant.
        QList<QVariant> row(columns_.size());
        for (int c = 0; c < columns_.size(); ++c) {
            if (sheetColumns[c] < 0) continue;
            const QString text = sheet.cell(r, sheetColumns[c]);
            QString reason;
            std::optional<QVariant> value = ImportValues::storedValue(columns_[c].rule, text, &reason);
            // The 0-based data row r plus 2 gives Excel's row number, because the headings take
            // row 1; data row 0 is therefore sheet row 2. Rows appended before this one stay.
            if (!value) return BadCell{r + 2, columns_[c].heading, text.trimmed(), reason};
            row[c] = std::move(*value);
        }
        rows_.append(std::move(row));
        sheetRows_.append(r + 2);
        // Each row's keys are counted as it is added, so repeats within the sheet are known before
        // any edit.
        count(int(rows_.size()) - 1, 1);
    }
    if (progress) progress(int(sheet.rows.size()));
    return std::nullopt;
}

QString ImportPreview::text(int row, int column) const {
    return ImportValues::shownText(columns_[column].rule, rows_[row][column]);
}

QString ImportPreview::keyOf(int row, int column) const {
    // Keys use ImportKeys' normalization, so sheet and stored numbers that differ only in case or
    // surrounding spaces compare equal.
    return column < 0 ? QString() : ImportKeys::normalized(rows_[row][column].toString());
}

void ImportPreview::count(int row, int step) {
    const auto add = [step](QHash<QString, int>& counts, const QString& key) {
        // Empty keys are never counted, so blank numbers never count as repeats.
        if (key.isEmpty()) return;
        const int n = counts.value(key) + step;
        // A count that falls to zero removes its entry, so the hash holds only numbers present in
        // the rows.
        if (n > 0) counts.insert(key, n);
        else counts.remove(key);
    };
    add(codeCounts_, keyOf(row, codeColumn_));
    add(identityCounts_, keyOf(row, identityColumn_));
}

bool ImportPreview::setText(int row, int column, const QString& text, QString* reason) {
    std::optional<QVariant> value = ImportValues::storedValue(columns_[column].rule, text, reason);
    if (!value) return false;
    // The row's old keys are uncounted before the value changes and its new keys are counted
    // after; in any other order the counts would go stale.
    count(row, -1);
    rows_[row][column] = std::move(*value);
    count(row, 1);
    return true;
}

void ImportPreview::removeRows(const QList<int>& rows) {
    // One pass over the rows, so removing thousands of a large sheet's rows stays quick.
    QList<bool> drop(rows_.size(), false);
    for (const int row : rows) {
        if (row < 0 || row >= rows_.size() || drop[row]) continue;
        drop[row] = true;
        count(row, -1);
    }
    qsizetype kept = 0;
    for (qsizetype r = 0; r < rows_.size(); ++r) {
        if (drop[r]) continue;
        // Kept rows move down in place and sheetRows_ moves with them, so each row keeps its sheet
        // number.
        if (kept != r) {
            rows_[kept] = std::move(rows_[r]);
            sheetRows_[kept] = sheetRows_[r];
        }
        ++kept;
    }
    rows_.resize(kept);
    sheetRows_.resize(kept);
}

QString ImportPreview::problem(int row, const ImportKeys& stored) const {
    QStringList problems;
    const QString code = keyOf(row, codeColumn_);
    if (!code.isEmpty()) {
        // A number the table already holds is reported as existing even if the sheet also repeats
        // it; only a new number is checked for repeats.
        if (stored.hasCode(code)) problems << target_->codeCaption + QStringLiteral("已存在");
        else if (codeCounts_.value(code) > 1) problems << target_->codeCaption + QStringLiteral("在表中重复");
    }
    const QString identity = keyOf(row, identityColumn_);
    if (!identity.isEmpty()) {
        if (stored.hasIdentity(identity)) problems << QStringLiteral("身份证号已存在");
        else if (identityCounts_.value(identity) > 1) problems << QStringLiteral("身份证号在表中重复");
    }
    return problems.join(QStringLiteral("；"));
}
