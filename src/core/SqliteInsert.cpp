/*
 * Wraps one SQLite statement that is prepared once and run many times. The constructor prepares
 * it, bind sets each value by zero-based position, and run steps it and resets it for the next set
 * of values.
 */
#include "SqliteInsert.h"

#include <sqlite3.h>

SqliteInsert::SqliteInsert(sqlite3* db, const char* sql) : db_(db) {
    // A failed prepare leaves stmt_ null; sqlite3_finalize in the destructor accepts null.
    if (!db || sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
}

SqliteInsert::~SqliteInsert() { sqlite3_finalize(stmt_); }

void SqliteInsert::bind(int index, const QVariant& value) {
    // Callers count from 0, while SQLite numbers parameters from 1.
    const int at = index + 1;
    if (!value.isNull()) switch (value.typeId()) {
            case QMetaType::QString: {
                const QString& text = *static_cast<const QString*>(value.constData());
                // The length is in bytes: "ab" is 4. SQLITE_TRANSIENT makes SQLite copy the text,
                // so the QString need not outlive the call.
                sqlite3_bind_text16(stmt_, at, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
                return;
            }
            case QMetaType::QByteArray: {
                const QByteArray& bytes = *static_cast<const QByteArray*>(value.constData());
                sqlite3_bind_blob(stmt_, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                return;
            }
            // A yes/no value is stored as the integer 0 or 1.
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                sqlite3_bind_int64(stmt_, at, value.toLongLong());
                return;
            case QMetaType::Double:
                sqlite3_bind_double(stmt_, at, value.toDouble());
                return;
            default:
                break;
        }
    // Null values and every type not listed above are bound as SQL NULL.
    sqlite3_bind_null(stmt_, at);
}

bool SqliteInsert::run(QString* error) {
    const int rc = sqlite3_step(stmt_);
    // Resetting makes the statement ready to run again, whatever the step returned.
    sqlite3_reset(stmt_);
    // Any result but SQLITE_DONE, a returned row included, counts as failure and reports the
    // connection's message.
    return rc == SQLITE_DONE || failed(error);
}

bool SqliteInsert::failed(QString* error) const {
    if (error) *error = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : "no SQLite connection");
    return false;
}
