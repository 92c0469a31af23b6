#include "RefusedWrites.h"

#include <QSqlError>
#include <QSqlQuery>

#include "ServerDatabase.h"

namespace {

QString quoted(QString text) {
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

// One refusal per table and kind of write, named after them.
QString triggerName(const RefusedWrite& refusal) {
    QString name = QStringLiteral("refuse_%1_%2").arg(refusal.table, refusal.event).toLower();
    for (QChar& c : name)
        if (!c.isLetterOrNumber()) c = u'_';
    return name;
}

}  // namespace

bool refuseWrites(QSqlDatabase db, const RefusedWrite& refusal, QString* error) {
    const QString name = triggerName(refusal);
    const QString timing = refusal.after ? QStringLiteral("after") : QStringLiteral("before");
    QStringList statements;
    if (isServer(db)) {
        statements << QStringLiteral(
                          "create or replace function %1() returns trigger language plpgsql as "
                          "$$ begin raise exception %2; end $$")
                          .arg(name, quoted(refusal.message));
        statements << QStringLiteral("create trigger %1 %2 %3 on %4 for each row %5 execute function %1()")
                          .arg(name, timing, refusal.event, refusal.table,
                               refusal.when.isEmpty() ? QString()
                                                      : QStringLiteral("when (%1)").arg(refusal.when));
    } else {
        statements << QStringLiteral("create %1 trigger %2 %3 %4 on %5 %6 begin select raise(abort, %7); end")
                          .arg(refusal.temporaryTable ? QStringLiteral("temp") : QString(), name, timing,
                               refusal.event, refusal.table,
                               refusal.when.isEmpty() ? QString() : QStringLiteral("when ") + refusal.when,
                               quoted(refusal.message));
    }
    QSqlQuery q(db);
    for (const QString& sql : statements)
        if (!q.exec(sql)) {
            if (error) *error = q.lastError().text();
            return false;
        }
    return true;
}

bool allowWrites(QSqlDatabase db, const RefusedWrite& refusal) {
    const QString name = triggerName(refusal);
    return QSqlQuery(db).exec(isServer(db) ? QStringLiteral("drop trigger %1 on %2").arg(name, refusal.table)
                                           : QStringLiteral("drop trigger %1").arg(name));
}
