/*
 * Holds a query's results column by column. Each Field keeps one id per loaded row, and the id
 * points into a pool of values (types, payload, bytes) that repeats are interned into. live_ lists
 * the loaded rows in the list, and order_ is the permutation the view shows. begin sets up a
 * Loading, readFor reads it in timed slices and announces rows in batches, and finish reads to the
 * end. sortBy ranks each field's pool entries and reorders order_, while search, replacement, row
 * marking and footer sums work over live_. The Table sits behind a shared_ptr, so takeRows and
 * restoreRows can hand rows out and take them back.
 */
#include "ResultModel.h"

#include <QBrush>
#include <QCollator>
#include <QGuiApplication>
#include <QPalette>
#include <QSqlQuery>
#include <climits>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <optional>
#include <sqlite3.h>

#include "DisplayRules.h"
#include "SqlDialect.h"

namespace {

// Text and Blob payloads hold the byte offset in the low 40 bits and the length above them.
// Example: offset 1000 and length 6 give 1000 | (6 << 40); masking gives 1000 back and shifting
// gives 6.
constexpr int kLengthShift = 40;
constexpr qint64 kOffsetMask = (qint64(1) << kLengthShift) - 1;

// Chinese texts sort in pinyin order (李 before 王 before 张), as every Chinese
// office program sorts them; letter case does not count, as in the database.
const QCollator& pinyinCollator() {
    // Built once, on first use.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Chinese, QLocale::China));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

bool startsWithHan(const QString& text) {
    if (text.isEmpty()) return false;
    // A surrogate pair is joined into one code point, so Han characters outside the BMP count too.
    const char32_t first = text.size() > 1 && text.at(0).isHighSurrogate()
                               ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                               : text.at(0).unicode();
    return QChar::script(first) == QChar::Script_Han;
}

template <typename T>
qint64 bytesOf(const std::vector<T>& v) {
    // Capacity rather than size, so memory reserved but unused is counted.
    return qint64(v.capacity() * sizeof(T));
}

// The statement under an executed SQLite query nobody has read from yet.
sqlite3_stmt* freshSqliteStatement(const QSqlQuery& query) {
    // Only an active select on the SQLite driver that has not moved from before its first row
    // qualifies; anything else returns null, and loading goes through QSqlQuery.
    if (!query.isActive() || !query.isSelect() || query.at() != QSql::BeforeFirstRow || !query.driver() ||
        query.driver()->dbmsType() != QSqlDriver::SQLite || !query.result())
        return nullptr;
    const QVariant handle = query.result()->handle();
    // The handle's type name is checked before its data is read as a statement pointer.
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

// The statement under a query the model steps itself; null once the
// connection was closed under it (Qt finalizes its statements then).
sqlite3_stmt* liveSqliteStatement(const QSqlQuery& query) {
    // There is no check of position here, because by now the model itself has stepped the
    // statement.
    if (!query.result()) return nullptr;
    const QVariant handle = query.result()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

// Only ASCII letters are folded; the bytes of multi-byte UTF-8 characters are 0x80 or above and
// stay as they are.
char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

// Whether the text holds the needle (already folded), A-Z matching a-z, as SQLite's LIKE compares.
bool containsFolded(const char* text, qsizetype size, const QByteArray& needle) {
    const qsizetype m = needle.size();
    // A plain scan from each start position; an empty needle matches any text, even an empty one.
    for (qsizetype i = 0; i + m <= size; ++i) {
        qsizetype j = 0;
        while (j < m && foldAscii(text[i + j]) == needle[j]) ++j;
        if (j == m) return true;
    }
    return false;
}

// SQLite's NOCASE order of two texts: bytes compared with A-Z folded, then the shorter first.
int compareNoCase(const QByteArray& a, const QByteArray& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const uchar x = uchar(foldAscii(a[i])), y = uchar(foldAscii(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // Example: "abc" and "ABCD" agree on three folded bytes, so the shorter "abc" comes first and
    // the result is -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

// A read under way: the query, whether the model steps its SQLite statement
// itself, and whether the query stands on a row not yet taken.
struct ResultModel::Loading {
    QSqlQuery query;
    bool direct = false;
    bool onRow = false;
    // One loader per field, in field order, each appending to its own field.
    std::vector<Loader> loaders;
    // Rows read are shown a few times a second, not after every slice: each
    // announcement makes the view account for all its rows again.
    size_t announced = 0;
    QElapsedTimer sinceAnnounced;
};

// Interns the values of one field while the rows arrive. A field whose values are
// mostly distinct (names, identity numbers) stops interning early: the lookups
// would cost time and save nothing.
class ResultModel::Loader {
public:
    // A Loader bound to a field starts with empty hashes. A fresh one, as replaceRecord and
    // setValue create, always appends new pool entries.
    explicit Loader(Field& f) : f_(f) {}

    void add(const QVariant& v) {
        // Every value is counted before its id is found, so the interning test below sees the
        // 512th value.
        count();
        f_.ids.push_back(idOf(v));
    }

    // One cell straight from an SQLite statement, without a QVariant between.
    void add(sqlite3_stmt* stmt, int column) {
        count();
        switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            f_.ids.push_back(number(Integer, sqlite3_column_int64(stmt, column)));
            break;
        case SQLITE_FLOAT:
            f_.ids.push_back(number(Real, std::bit_cast<qint64>(sqlite3_column_double(stmt, column))));
            break;
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            f_.ids.push_back(bytes(Text, QByteArray::fromRawData(text, sqlite3_column_bytes(stmt, column))));
            break;
        }
        case SQLITE_BLOB: {
            const char* blob = static_cast<const char*>(sqlite3_column_blob(stmt, column));
            f_.ids.push_back(bytes(Blob, QByteArray::fromRawData(blob, sqlite3_column_bytes(stmt, column))));
            break;
        }
        default:
            f_.ids.push_back(nullId());
        }
    }

private:
    void count() {
        ++seen_;
        // The test runs once, at the 512th value. If more than half of those values made new pool
        // entries, interning stops and the hashes are freed. Example: 300 entries for 512 values
        // gives 600 > 512, so interning stops.
        if (interning_ && seen_ == 512 && f_.types.size() * 2 > seen_) {
            interning_ = false;
            texts_.clear();
            numbers_.clear();
        }
    }

    quint32 idOf(const QVariant& v) {
        if (v.isNull()) return nullId();
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            // All integer types and Bool are stored as Integer.
            return number(Integer, v.toLongLong());
        case QMetaType::Double:
            return number(Real, std::bit_cast<qint64>(v.toDouble()));
        case QMetaType::QByteArray:
            return bytes(Blob, v.toByteArray());
        default:
            // Every other type, dates included, is stored as its string in UTF-8.
            return bytes(Text, v.toString().toUtf8());
        }
    }

    quint32 nullId() {
        // The Null entry is made once per loader, on first need, whether or not interning is on.
        if (nullId_ == UINT32_MAX) nullId_ = append(Null, 0);
        return nullId_;
    }

    quint32 number(Type type, qint64 bits) {
        if (!interning_) return append(type, bits);
        // The type is folded into the key, so an integer and a double with the same bits get
        // different keys. A found entry is still checked for type and payload. When two values
        // share a key, the check tells them apart and the newer one takes the key.
        const quint64 key = (quint64(bits) ^ (type == Real ? 0x9e3779b97f4a7c15ULL : 0));
        auto it = numbers_.constFind(key);
        if (it != numbers_.cend() && f_.types[*it] == type && f_.payload[*it] == bits) return *it;
        const quint32 id = append(type, bits);
        numbers_.insert(key, id);
        return id;
    }

    quint32 bytes(Type type, const QByteArray& data) {
        // Only texts are interned; each blob gets its own pool entry.
        if (interning_ && type == Text) {
            auto it = texts_.constFind(data);
            if (it != texts_.cend()) return *it;
        }
        const qint64 offset = f_.bytes.size();
        f_.bytes.append(data.constData(), data.size());
        // The bytes are appended to the field's buffer, and the payload records their offset and
        // length.
        const quint32 id = append(type, offset | (qint64(data.size()) << kLengthShift));
        // The data may be borrowed from the statement; the key needs its own copy.
        if (interning_ && type == Text) texts_.insert(QByteArray(data.constData(), data.size()), id);
        return id;
    }

    quint32 append(Type type, qint64 payload) {
        f_.types.push_back(type);
        f_.payload.push_back(payload);
        // The new entry's id is its index in the pool.
        return quint32(f_.types.size() - 1);
    }

    Field& f_;
    size_t seen_ = 0;
    bool interning_ = true;
    quint32 nullId_ = UINT32_MAX;
    QHash<QByteArray, quint32> texts_;
    QHash<quint64, quint32> numbers_;
};

// Reads by loaded row rather than display row, as row rules need; an unknown field gives an
// invalid value.
QVariant ResultModel::RowValues::value(const QString& field) const {
    const int f = model.fieldIndex(field);
    if (f < 0) return {};
    const Field& fd = model.fields()[size_t(f)];
    return model.poolValue(fd, fd.ids[size_t(loadedRow)]);
}

// table_ is never null, so the accessors need no check.
ResultModel::ResultModel(QObject* parent) : QAbstractTableModel(parent), table_(std::make_shared<Table>()) {}

ResultModel::~ResultModel() = default;

bool ResultModel::load(QSqlQuery& query) {
    begin(std::move(query));
    return finish();
}

void ResultModel::begin(QSqlQuery&& query) {
    // Resetting loading_ ends any earlier read. A new Table leaves rows already handed out by
    // takeRows with the old one. The generation bump makes fieldIndex forget its cached answer.
    beginResetModel();
    loading_.reset();
    table_ = std::make_shared<Table>();
    ++generation_;
    const QStringList names = SqlDialect::fieldNames(query);
    fields().resize(size_t(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        fields()[size_t(i)].name = names[i];
        // The names are stored in lower case, so lookups ignore case. When two fields share a
        // name, the later one wins.
        table_->fieldByName.insert(names[i].toLower(), i);
    }
    live_.clear();
    order_.clear();
    marked_.clear();
    auto loading = std::make_unique<Loading>();
    loading->query = std::move(query);
    if (sqlite3_stmt* stmt = freshSqliteStatement(loading->query)) {
        // Qt's driver has stepped onto the first row already (it reads it
        // ahead); from there the rows are read directly, which spares a
        // QString and a QVariant per cell and halves the time of a long list.
        loading->direct = true;
        // A busy statement stands on a row that has not been taken yet; an empty result is not
        // busy, so nothing is read.
        loading->onRow = sqlite3_stmt_busy(stmt);
    } else {
        // A query already on a row loads from that row on.
        loading->onRow = loading->query.isValid() || loading->query.next();
    }
    loading->loaders.reserve(fields().size());
    for (Field& f : fields()) loading->loaders.emplace_back(f);
    loading_ = std::move(loading);
    // The columns are mapped to field indexes again, because the field names have changed.
    updateColumnFields();
    endResetModel();
}

ResultModel::Progress ResultModel::readFor(int milliseconds, int minRows) {
    if (!loading_) return Progress::Done;
    Loading& l = *loading_;
    QElapsedTimer clock;
    clock.start();
    const size_t n = fields().size();
    bool failed = false;
    int read = 0;
    // Checked only every 64 rows, and true only after at least minRows rows and the given
    // milliseconds. Example: with 20 ms and 100 rows, reading stops at 128, 192 or a later
    // multiple of 64, once 20 ms have passed.
    const auto enough = [&] { return (read & 63) == 0 && read >= minRows && clock.elapsed() >= milliseconds; };
    if (l.direct) {
        // The statement is fetched again for each slice; null means the connection closed under
        // the read, which counts as a failure.
        sqlite3_stmt* stmt = liveSqliteStatement(l.query);
        failed = stmt == nullptr;
        while (stmt && l.onRow) {
            // The current row's cells are taken before stepping, which keeps onRow meaning "a row
            // is waiting".
            for (size_t i = 0; i < n; ++i) l.loaders[i].add(stmt, int(i));
            ++read;
            const int rc = sqlite3_step(stmt);
            l.onRow = rc == SQLITE_ROW;
            // Any result other than SQLITE_ROW or SQLITE_DONE ends the read as a failure.
            if (!l.onRow && rc != SQLITE_DONE) failed = true;
            if (enough()) break;
        }
    } else {
        while (l.onRow) {
            for (size_t i = 0; i < n; ++i) l.loaders[i].add(l.query.value(int(i)));
            ++read;
            l.onRow = l.query.next();
            // next() returning false ends the read; it is a failure only when an error was set.
            if (!l.onRow && l.query.lastError().isValid()) failed = true;
            if (enough()) break;
        }
    }
    if (failed) {
        // A failed read leaves the model empty, with only the field names kept.
        failLoad();
        return Progress::Failed;
    }
    // Rows are announced at the end of the read, after the first slice, and otherwise at most
    // every 250 ms.
    if (!l.onRow || l.announced == 0 || l.sinceAnnounced.elapsed() >= 250) {
        appendRead(l.announced);
        l.announced = table_->rows();
        l.sinceAnnounced.start();
    }
    if (l.onRow) return Progress::More;
    // At the end the query is finished, loading_ is dropped, and the vectors give back their spare
    // capacity.
    l.query.finish();
    loading_.reset();
    for (Field& f : fields()) {
        f.ids.shrink_to_fit();
        f.types.shrink_to_fit();
        f.payload.shrink_to_fit();
        f.bytes.squeeze();
    }
    return Progress::Done;
}

bool ResultModel::finish() {
    Progress p = Progress::Done;
    while (loading_) p = readFor(INT_MAX);
    return p != Progress::Failed;
}

void ResultModel::appendRead(size_t from) {
    const size_t to = table_->rows();
    if (to == from) return;
    // New rows go to the end of order_, after any rows already shown.
    beginInsertRows({}, int(order_.size()), int(order_.size() + (to - from)) - 1);
    // marked_ covers every loaded row, so markRow can index any row.
    marked_.resize(to);
    for (size_t r = from; r < to; ++r) {
        live_.push_back(quint32(r));
        order_.push_back(quint32(r));
        markRow(quint32(r));
    }
    endInsertRows();
}

void ResultModel::failLoad() {
    beginResetModel();
    if (loading_) loading_->query.finish();
    loading_.reset();
    // The names are kept and the values are dropped, so columns still map to their fields.
    for (Field& f : fields()) f = Field{f.name, {}, {}, {}, {}, {}};
    live_.clear();
    order_.clear();
    marked_.clear();
    endResetModel();
}

struct ResultModel::Rows {
    std::shared_ptr<Table> table;
    std::vector<quint32> live;
};

std::shared_ptr<ResultModel::Rows> ResultModel::takeRows() {
    finish();
    // live_ is moved out and the table is shared, then the model is cleared; the rows stay with
    // the caller until restoreRows.
    auto rows = std::make_shared<Rows>(Rows{table_, std::move(live_)});
    clear();
    return rows;
}

// Rows come back in live order, so any sort applied before is gone.
void ResultModel::restoreRows(std::shared_ptr<Rows> rows) { setTable(rows->table, std::move(rows->live)); }

void ResultModel::setTable(std::shared_ptr<Table> table, std::vector<quint32> live) {
    beginResetModel();
    // A read under way is ended, since the table it fills is replaced.
    if (loading_) loading_->query.finish();
    loading_.reset();
    table_ = std::move(table);
    ++generation_;
    live_ = std::move(live);
    // The display order starts again from the live order.
    order_ = live_;
    updateColumnFields();
    // Marks are worked out again for the new table.
    updateMarks();
    endResetModel();
}

void ResultModel::clear() { setTable(std::make_shared<Table>(), {}); }

std::shared_ptr<ResultModel::Rows> ResultModel::rowsContaining(const QString& field, const QString& text) const {
    const int index = fieldIndex(field);
    // Null when the field is unknown or rows are still loading; the caller must answer such a
    // search some other way.
    if (index < 0 || loading_) return nullptr;
    const Field& f = fields()[size_t(index)];
    QByteArray needle = text.toUtf8();
    // The needle is folded the same way as the texts, so ASCII case is ignored, as with LIKE.
    for (char& c : needle) c = foldAscii(c);
    // One verdict per distinct value: a school's many 王芳 are looked at once.
    std::vector<qint8> verdict(f.types.size(), -1);
    std::vector<quint32> hits;
    for (quint32 row : live_) {
        const quint32 id = f.ids[row];
        qint8& v = verdict[id];
        if (v < 0) {
            switch (f.types[id]) {
            case Null:
                v = 0;
                break;
            case Integer: {
                // An integer matches on its decimal digits. Example: the needle "12" matches 3125.
                const QByteArray digits = QByteArray::number(f.payload[id]);
                v = containsFolded(digits.constData(), digits.size(), needle);
                break;
            }
            case Text: {
                const qint64 p = f.payload[id];
                v = containsFolded(f.bytes.constData() + (p & kOffsetMask), p >> kLengthShift, needle);
                break;
            }
            default:
                // A field holding reals or blobs among the rows searched gives null instead of an
                // answer.
                return nullptr;
            }
        }
        if (v) hits.push_back(row);
    }
    // The hits share the model's table and follow live_ order.
    return std::make_shared<Rows>(Rows{table_, std::move(hits)});
}

std::optional<int> ResultModel::replaceRecord(const QString& keyField, const QVariant& key, QSqlQuery& one,
                                              const QString& orderField) {
    const int keyIndex = fieldIndex(keyField), orderIndex = fieldIndex(orderField);
    const QSqlRecord record = one.record();
    // Nothing changes while loading, for an unknown key or order field, or for a record whose
    // field count or names (ignoring case) differ from the model's; nullopt tells the caller this.
    if (loading_ || keyIndex < 0 || orderIndex < 0 || record.count() != fieldCount()) return std::nullopt;
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i).compare(fieldName(i), Qt::CaseInsensitive) != 0) return std::nullopt;
    const bool onRow = one.isValid() || one.next();
    QVariantList values;
    for (int i = 0; onRow && i < record.count(); ++i) values.append(one.value(i));
    // More than one record for the key gives nullopt before anything changes.
    if (onRow && one.next()) return std::nullopt;  // not one record's key
    if (one.lastError().isValid()) return std::nullopt;

    beginResetModel();
    const Field& keyValues = fields()[size_t(keyIndex)];
    // Every row whose key value equals the key is removed.
    std::erase_if(live_, [&](quint32 row) { return poolValue(keyValues, keyValues.ids[row]) == key; });
    int position = -1;
    if (onRow) {
        // The new row's values become new pool entries through fresh loaders. Because the pool
        // grew, sortBy builds new ranks next time.
        for (int i = 0; i < fieldCount(); ++i) Loader(fields()[size_t(i)]).add(values[i]);
        const quint32 added = quint32(table_->rows() - 1);
        marked_.resize(table_->rows());
        markRow(added);
        const Field& order = fields()[size_t(orderIndex)];
        // The order here is Null, then numbers by value (Real grouped with Integer), then texts
        // and blobs by their NOCASE bytes. upper_bound places the row correctly only when live_ is
        // already in this order. A tie goes after its equals.
        const auto before = [&](quint32 a, quint32 b) {
            const quint32 x = order.ids[a], y = order.ids[b];
            const int ga = order.types[x] == Real ? int(Integer) : int(order.types[x]);
            const int gb = order.types[y] == Real ? int(Integer) : int(order.types[y]);
            if (ga != gb) return ga < gb;
            if (ga == int(Integer)) return poolValue(order, x).toDouble() < poolValue(order, y).toDouble();
            if (ga == int(Text) || ga == int(Blob)) return compareNoCase(poolBytes(order, x), poolBytes(order, y)) < 0;
            return false;
        };
        const auto at = std::upper_bound(live_.begin(), live_.end(), added, before);
        // After order_ = live_ below, this position in live_ is also the display row.
        position = int(at - live_.begin());
        live_.insert(at, added);
    }
    // Any sort is dropped, and every column's sort mark is cleared.
    order_ = live_;
    std::fill(marks_.begin(), marks_.end(), 0);
    endResetModel();
    return position;
}

void ResultModel::setColumns(const GridColumns& columns) {
    beginResetModel();
    columns_ = columns;
    // Each column starts with mark 0, meaning no sort arrow.
    marks_.assign(size_t(columns.size()), 0);
    updateColumnFields();
    endResetModel();
}

void ResultModel::setColumn(int column, const GridColumn& value) {
    // An index out of range is ignored; otherwise only that header section is refreshed.
    if (column < 0 || column >= columns_.size()) return;
    columns_[column] = value;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void ResultModel::setSortMark(int column, int mark) {
    // Setting the mark a column already has emits nothing.
    if (column < 0 || column >= int(marks_.size()) || marks_[size_t(column)] == mark) return;
    marks_[size_t(column)] = mark;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

int ResultModel::sortMark(int column) const {
    return column >= 0 && column < int(marks_.size()) ? marks_[size_t(column)] : 0;
}

int ResultModel::fieldIndex(const QString& name) const {
    // Row rules ask for the same field row after row: the last answer is kept.
    if (lastLookup_.generation == generation_ && name == lastLookup_.name) return lastLookup_.index;
    const int index = table_->fieldByName.value(name.toLower(), -1);
    lastLookup_ = {name, generation_, index};
    return index;
}

QVariant ResultModel::poolValue(const Field& f, quint32 id) const {
    // Null and any other type give an invalid QVariant.
    const qint64 p = f.payload[id];
    switch (f.types[id]) {
    case Integer:
        return QVariant(qlonglong(p));
    case Real:
        return QVariant(std::bit_cast<double>(p));
    case Text:
        return QVariant(QString::fromUtf8(f.bytes.constData() + (p & kOffsetMask), p >> kLengthShift));
    case Blob:
        return QVariant(QByteArray(f.bytes.constData() + (p & kOffsetMask), p >> kLengthShift));
    default:
        return {};
    }
}

QByteArray ResultModel::poolBytes(const Field& f, quint32 id) const {
    const qint64 p = f.payload[id];
    // No copy is made; the result points into the field's byte buffer.
    return QByteArray::fromRawData(f.bytes.constData() + (p & kOffsetMask), p >> kLengthShift);
}

QVariant ResultModel::value(int row, int field) const {
    // row is a display row; order_ turns it into a loaded row.
    if (row < 0 || row >= int(order_.size()) || field < 0 || field >= int(fields().size())) return {};
    const Field& f = fields()[size_t(field)];
    return poolValue(f, f.ids[order_[size_t(row)]]);
}

QVariant ResultModel::value(int row, const QString& field) const { return value(row, fieldIndex(field)); }

std::optional<QByteArrayView> ResultModel::textBytes(int row, int field) const {
    if (row < 0 || row >= int(order_.size()) || field < 0 || field >= int(fields().size())) return {};
    const Field& f = fields()[size_t(field)];
    const quint32 id = f.ids[order_[size_t(row)]];
    // Only text cells give bytes; any other cell gives an empty optional.
    if (f.types[id] != Text) return {};
    const qint64 p = f.payload[id];
    return QByteArrayView(f.bytes.constData() + (p & kOffsetMask), p >> kLengthShift);
}

QString ResultModel::displayText(int row, const GridColumn& column) const {
    const QVariant v = value(row, fieldIndex(column.fieldName));
    // A payment-state cell gets its text from the raw value, null included.
    if (column.kind == ColumnKind::PaymentState) return DisplayRules::paymentStateText(v);
    // A Yes/No cell shows its check box and no text, and a null cell shows nothing.
    if (column.kind == ColumnKind::YesNo || v.isNull()) return {};
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString();
        // Stamps keep their time; only the no-date rule applies to them.
        return column.kind == ColumnKind::Date && DisplayRules::isNoDateText(text) ? QString() : text;
    }
    // Blob cells show no text.
    if (v.typeId() == QMetaType::QByteArray) return {};
    // An integer with no format shows its plain digits; reals and formatted numbers go through
    // formatNumber.
    if (column.displayFormat.isEmpty() && v.typeId() == QMetaType::LongLong) return QString::number(v.toLongLong());
    return DisplayRules::formatNumber(v.toDouble(), column.displayFormat);
}

int ResultModel::rowOfLoaded(int loadedRow) const {
    // A linear search through the display order.
    const auto it = std::find(order_.begin(), order_.end(), quint32(loadedRow));
    return it == order_.end() ? -1 : int(it - order_.begin());
}

void ResultModel::buildRank(const Field& f) const {
    // Ranks belong to pool entries and are kept; they are built again only after the pool has
    // grown.
    if (f.rank.size() == f.types.size()) return;
    std::vector<quint32> pool(f.types.size());
    std::iota(pool.begin(), pool.end(), 0u);
    // One collation key per distinct text, so the sort compares prepared keys
    // instead of collating texts again and again. A field that stopped interning
    // while it loaded (many distinct names) still repeats most of its texts
    // (a school has many 王芳), so the texts are made distinct here first.
    // Texts that begin with a Chinese character come after the others, as the
    // office's other programs list them (ASCII names and numbers first).
    std::vector<std::optional<QCollatorSortKey>> keys(pool.size());
    std::vector<quint32> same(pool.size());  // the first pool entry with the same text
    std::vector<bool> chinese(pool.size());
    const char* base = f.bytes.constData();
    QHash<QByteArray, quint32> firstOf;
    for (quint32 id : pool) {
        same[id] = id;
        // Null and numbers need no collation key.
        if (f.types[id] != Text && f.types[id] != Blob) continue;
        const qint64 p = f.payload[id];
        const QByteArray bytes = QByteArray::fromRawData(base + (p & kOffsetMask), p >> kLengthShift);
        const auto known = firstOf.constFind(bytes);
        // A repeated text points to its first entry and gets no key of its own.
        if (known != firstOf.cend()) {
            same[id] = *known;
            continue;
        }
        firstOf.insert(bytes, id);
        const QString text = QString::fromUtf8(bytes);
        chinese[id] = startsWithHan(text);
        keys[id] = pinyinCollator().sortKey(text);
    }
    // NULL first, then numbers by value, then texts, then blobs, as the database orders them.
    const auto group = [&](quint32 id) {
        // Reals share the integer group, so 2 and 2.5 are ordered by value.
        if (f.types[id] == Real) return 2 * int(Integer);
        // Within a type, texts that start with a Han character take the odd group, after the other
        // texts.
        return 2 * int(f.types[id]) + (chinese[same[id]] ? 1 : 0);
    };
    const auto number = [&f](quint32 id) {
        return f.types[id] == Real ? std::bit_cast<double>(f.payload[id]) : double(f.payload[id]);
    };
    const auto compare = [&](quint32 a, quint32 b) {
        const int ga = group(a), gb = group(b);
        if (ga != gb) return ga < gb ? -1 : 1;
        if (ga == 2 * int(Null)) return 0;
        if (ga == 2 * int(Integer)) {
            // Two integers are compared exactly, because doubles lose precision beyond 2^53.
            if (f.types[a] == Integer && f.types[b] == Integer)
                return f.payload[a] == f.payload[b] ? 0 : (f.payload[a] < f.payload[b] ? -1 : 1);
            const double x = number(a), y = number(b);
            return x == y ? 0 : (x < y ? -1 : 1);
        }
        // Texts and blobs compare by the collation key of their first entry.
        return keys[same[a]]->compare(*keys[same[b]]);
    };
    // Only one entry of each text is sorted; its repeats take its rank.
    std::erase_if(pool, [&same](quint32 id) { return same[id] != id; });
    std::sort(pool.begin(), pool.end(), [&](quint32 a, quint32 b) { return compare(a, b) < 0; });
    f.rank.assign(same.size(), 0);
    quint32 rank = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
        // Entries that compare equal share a rank. Example: 1 and 1.0, or "abc" and "ABC", since
        // collation ignores case.
        if (i > 0 && compare(pool[i - 1], pool[i]) != 0) ++rank;
        f.rank[pool[i]] = rank;
    }
    // Each repeat takes the rank of its first entry.
    for (size_t id = 0; id < same.size(); ++id) f.rank[id] = f.rank[same[id]];
}

bool ResultModel::sortBy(const QList<SortText::Key>& keys) {
    struct Resolved {
        const Field* field;
        bool descending;
    };
    finish();  // the whole list is sorted, not the rows read so far
    std::vector<Resolved> resolved;
    for (const SortText::Key& key : keys) {
        const int f = fieldIndex(key.field);
        // An unknown field returns false and leaves the order as it was.
        if (f < 0) return false;
        buildRank(fields()[size_t(f)]);
        resolved.push_back({&fields()[size_t(f)], key.descending});
    }
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes, such as the selection and the current cell, are kept as loaded rows so
    // they can follow their rows.
    const QModelIndexList before = persistentIndexList();
    std::vector<quint32> loadedBefore;
    for (const QModelIndex& index : before) loadedBefore.push_back(order_[size_t(index.row())]);

    // Sorting starts from the query order, so tied rows keep it.
    order_ = live_;
    if (resolved.size() == 1) {
        // One key: ranks are small numbers, so a counting sort places a million
        // rows in two passes, keeping equal rows in the query's order.
        const Field& f = *resolved[0].field;
        const quint32 top = f.rank.empty() ? 0 : *std::max_element(f.rank.begin(), f.rank.end());
        const bool descending = resolved[0].descending;
        // Descending turns each rank into top minus rank, so the same ascending count works.
        const auto key = [&](quint32 row) { return descending ? top - f.rank[f.ids[row]] : f.rank[f.ids[row]]; };
        // Example: keys 2, 0, 2, 1 count to start = {0, 1, 1, 2}. The running sum gives {0, 1, 2,
        // 4}, so key 0 goes to slot 0, key 1 to slot 1, and both key 2 rows to slots 2 and 3 in
        // query order.
        std::vector<quint32> start(size_t(top) + 2, 0);
        for (quint32 row : live_) ++start[key(row) + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        for (quint32 row : live_) order_[start[key(row)]++] = row;
    } else if (!resolved.empty()) {
        // With several keys, each is compared in turn, and a stable sort keeps query order among
        // rows equal on all of them.
        std::stable_sort(order_.begin(), order_.end(), [&resolved](quint32 a, quint32 b) {
            for (const Resolved& r : resolved) {
                const quint32 ra = r.field->rank[r.field->ids[a]], rb = r.field->rank[r.field->ids[b]];
                if (ra != rb) return r.descending ? ra > rb : ra < rb;
            }
            return false;
        });
    }
    // The display position of each loaded row.
    std::vector<quint32> position(table_->rows());
    for (size_t i = 0; i < order_.size(); ++i) position[order_[i]] = quint32(i);
    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i)
        after.append(index(int(position[loadedBefore[size_t(i)]]), before[i].column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return true;
}

void ResultModel::setRowRule(RowRule rule) {
    // Marks are worked out for every live row, then the whole view is refreshed.
    rowRule_ = std::move(rule);
    updateMarks();
    if (!order_.empty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool ResultModel::setValue(int row, const QString& field, const QVariant& value) {
    const int f = fieldIndex(field);
    if (f < 0 || row < 0 || row >= rowCount()) return false;
    Field& target = fields()[size_t(f)];
    // The loaded row behind this display row.
    const quint32 loaded = order_[size_t(row)];
    // The loader appends the value's id; it takes the row's place.
    Loader(target).add(value);
    // The new id moves into the row's slot, and the old pool entry stays unused. The grown pool
    // makes sortBy build new ranks next time.
    target.ids[loaded] = target.ids.back();
    target.ids.pop_back();
    // Only this row's mark is checked again under the rule.
    markRow(loaded);
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

void ResultModel::updateMarks() {
    // Every loaded row's mark is cleared; the rule is then applied to live rows only.
    marked_.assign(table_->rows(), false);
    if (rowRule_)
        for (quint32 r : live_) markRow(r);
}

void ResultModel::markRow(quint32 loaded) {
    // With no rule, the mark stays as it is.
    if (rowRule_) marked_[loaded] = rowRule_(RowValues{*this, int(loaded)});
}

bool ResultModel::isMarked(int row) const {
    // The display row goes through order_ to the loaded row's mark.
    return row >= 0 && row < int(order_.size()) && marked_[order_[size_t(row)]];
}

double ResultModel::sum(int field) const {
    if (field < 0 || field >= int(fields().size())) return 0;
    const Field& f = fields()[size_t(field)];
    double total = 0;
    for (quint32 row : live_) {
        const quint32 id = f.ids[row];
        if (f.types[id] == Integer) total += double(f.payload[id]);
        else if (f.types[id] == Real) total += std::bit_cast<double>(f.payload[id]);
        else if (f.types[id] == Text) total += poolValue(f, id).toDouble();
    }
    return total;
}

QString ResultModel::footerText(const GridColumn& column) const {
    if (column.footerType == GridColumn::StaticText) return column.footerValue;
    // A sum over the rows read so far would pass for the whole list's.
    if (column.footerType == GridColumn::Sum && loading_) return QStringLiteral("…");
    if (column.footerType == GridColumn::Sum)
        return DisplayRules::formatNumber(sum(fieldIndex(column.fieldName)), column.displayFormat);
    return {};
}

qint64 ResultModel::memoryBytes() const {
    // marked_ is a vector<bool>, so its bits are counted as capacity / 8 bytes.
    qint64 total = bytesOf(order_) + bytesOf(live_) + qint64(marked_.capacity() / 8);
    for (const Field& f : fields())
        total += bytesOf(f.ids) + bytesOf(f.types) + bytesOf(f.payload) + f.bytes.capacity() + bytesOf(f.rank);
    return total;
}

void ResultModel::updateColumnFields() {
    columnField_.clear();
    // A column whose field is not in the result maps to -1.
    for (const GridColumn& c : columns_) columnField_.push_back(fieldIndex(c.fieldName));
}

int ResultModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(order_.size()); }

int ResultModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant ResultModel::data(const QModelIndex& index, int role) const {
    // An invalid index gives no data.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const GridColumn& column = columns_[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), column);
    case Qt::CheckStateRole:
        if (column.kind != ColumnKind::YesNo) return {};
        // The field index comes from columnField_, so it is not looked up again for each cell.
        return DisplayRules::yesNo(value(index.row(), columnField_[size_t(index.column())])) ? Qt::Checked
                                                                                            : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.horizontalAlignment() | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // Marked rows show red text on the palette's button background.
        return isMarked(index.row()) ? QVariant(QBrush(Qt::red)) : QVariant();
    case Qt::BackgroundRole:
        return isMarked(index.row()) ? QVariant(QGuiApplication::palette().brush(QPalette::Button)) : QVariant();
    default:
        return {};
    }
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The vertical header and sections out of range show nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
    if (role == Qt::DisplayRole) {
        const int mark = sortMark(section);
        // A stored title "科目一|报名数" shows on two lines, the group over the column.
        QString title = columns_[section].caption;
        title.replace(u'|', u'\n');
        // Mark 1 adds an up arrow, mark 2 a down arrow, and any other mark adds nothing.
        return title + (mark == 1 ? QStringLiteral(" ▲") : mark == 2 ? QStringLiteral(" ▼") : "");
    }
    // Captions are always centred, whatever the column's alignment.
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}
