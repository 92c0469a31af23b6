/*
 * Wraps one insert statement that is prepared once and then bound and run once per record. The
 * constructor decides the path: when sqliteHandle() yields a handle, every method works on the raw
 * sqlite3 statement, otherwise on a QSqlQuery. Callers check prepared(), then for each record bind
 * all parameters and call run(), which resets the statement for the next record.
 */
#include "BulkInsert.h"

#include <sqlite3.h>

#include <QSqlError>

#include "SqliteHandle.h"

BulkInsert::BulkInsert(QSqlDatabase db, const char* sql) : handle_(sqliteHandle(db)), query_(db) {
    // A failed SQLite prepare leaves stmt_ null; prepared() reports it with the handle's message.
    if (!handle_)
        prepared_ = query_.prepare(QString::fromUtf8(sql));
    else
        prepared_ = sqlite3_prepare_v2(handle_, sql, -1, &stmt_, nullptr) == SQLITE_OK;
}

// Finalizing a null statement is a harmless no-op in SQLite.
BulkInsert::~BulkInsert() { sqlite3_finalize(stmt_); }

void BulkInsert::bind(int index, const QVariant& value) {
    if (handle_)
        bindSqlite(index, value);
    else
        query_.bindValue(index, value);
}

void BulkInsert::bindSqlite(int index, const QVariant& value) {
    // Callers count parameters from 0, SQLite counts them from 1.
    const int at = index + 1;
    if (!value.isNull()) switch (value.typeId()) {
            case QMetaType::QString: {
                const QString& text = *static_cast<const QString*>(value.constData());
                // The length is in bytes: UTF-16 units times 2. SQLITE_TRANSIENT makes SQLite take
                // its own copy before the call returns.
                sqlite3_bind_text16(stmt_, at, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
                return;
            }
            case QMetaType::QByteArray: {
                const QByteArray& bytes = *static_cast<const QByteArray*>(value.constData());
                sqlite3_bind_blob(stmt_, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                return;
            }
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                // Bool binds as 1 or 0.
                sqlite3_bind_int64(stmt_, at, value.toLongLong());
                return;
            case QMetaType::Double:
                sqlite3_bind_double(stmt_, at, value.toDouble());
                return;
            // Every other type, such as dates, falls through to bind NULL, as does a null value.
            default:
                break;
        }
    sqlite3_bind_null(stmt_, at);
}

bool BulkInsert::run(QString* error) {
    if (!handle_) return query_.exec() || failed(error);
    const int rc = sqlite3_step(stmt_);
    // The reset runs after every step, even a failing one, so the statement can run again.
    // Bindings survive the reset until they are rebound.
    sqlite3_reset(stmt_);
    return rc == SQLITE_DONE || failed(error);
}

bool BulkInsert::failed(QString* error) const {
    if (error) *error = handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : query_.lastError().text();
    return false;
}
