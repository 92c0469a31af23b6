/*
 * Reads and writes the school's settings as KeyValue rows by position in F_ID order. read() fills
 * kCount slots from the first rows. write() first collects the existing F_ID values, then turns
 * each position into an update of that row or, past the last row, an insert, and hands all
 * statements to execAllQuiet().
 */
#include "CustomSettings.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "DataDm.h"
#include "IniFile.h"
#include "SqlStatement.h"

namespace CustomSettings {

QStringList read(TdmData& dm) {
    QStringList settings(kCount);
    QSqlQuery q;
    if (dm.OpenSQL(q, QStringLiteral("select F_Value from KeyValue order by F_ID")))
        for (int i = 0; i < kCount && q.next(); ++i) settings[i] = q.value(0).toString();
    return settings;
}

int decimalPlaces(const QString& stored) {
    bool ok = false;
    const int places = stored.trimmed().toInt(&ok);
    // For example, " 3 " gives 3, "12" is clamped to 8, "-1" to 0, and "abc" gives 2.
    return ok ? std::clamp(places, 0, kMostPlaces) : 2;
}

QString moneyFormat(const QStringList& settings) {
    return TdmData::NumberFormat(decimalPlaces(settings.value(kAmountPlaces)), 3);
}

bool write(QSqlDatabase db, const QStringList& settings, QString* error) {
    QList<qint64> rows;
    QSqlQuery ids(db);
    if (!ids.exec(QStringLiteral("select F_ID from KeyValue order by F_ID"))) {
        if (error) *error = ids.lastError().text();
        return false;
    }
    while (rows.size() < kCount && ids.next()) rows.append(ids.value(0).toLongLong());
    // finish() releases the select before the writes run on the same connection.
    ids.finish();
    QList<SqlStatement> writes;
    for (int i = 0; i < kCount; ++i) {
        const QString value = settings.value(i);
        // For example, a table with 13 rows gets 13 updates and 2 inserts.
        if (i < rows.size())
            writes.append({QStringLiteral("update KeyValue set F_Value = ? where F_ID = ?"), {value, rows[i]}});
        else
            writes.append({QStringLiteral("insert into KeyValue (F_Value) values (?)"), {value}});
    }
    return execAllQuiet(db, writes, error);
}

bool autoNumbering(const IniFile& config) { return config.readBool(QStringLiteral("sys"), QStringLiteral("bZDcode"), false); }

bool setAutoNumbering(IniFile& config, bool on) {
    return config.writeBool(QStringLiteral("sys"), QStringLiteral("bZDcode"), on);
}

}  // namespace CustomSettings
