/*
 * Reads and writes the school's SysInfo row. load runs one select through the data module and
 * copies its ten columns, in select order, into the profile's fields. save writes the same ten
 * values inside one transaction: it updates every existing row, and adds a row only when the
 * update found none.
 */
#include "SchoolProfile.h"

#include <QSqlError>
#include <QSqlQuery>

#include "DataDm.h"
#include "SqlStatement.h"
#include "Transaction.h"

SchoolProfile SchoolProfile::load(TdmData& dm) {
    SchoolProfile p;
    QSqlQuery q;
    if (!dm.OpenSQL(q, QStringLiteral("select F_Code, F_Name, F_Manager, F_Phone, F_HandPhone, F_HomePage, F_Email, "
                                      "F_BakPath, F_Enroler, F_Mem from SysInfo order by F_ID")) ||
        !q.next())
        return p;
    // This order must match the select's column order, because value(i) lands in fields[i]: F_Code
    // goes to name, F_Name to address, and so on.
    QString* const fields[] = {&p.name,   &p.address,      &p.manager,     &p.phone,       &p.mobile,
                               &p.homePage, &p.email,      &p.backupFolder, &p.legalPerson, &p.description};
    // When the select yields no row, the early return above leaves every field blank.
    for (int i = 0; i < 10; ++i) *fields[i] = q.value(i).toString();
    return p;
}

bool SchoolProfile::save(QSqlDatabase db, QString* error) const {
    const QVariantList values = {name, address, manager, phone, mobile, homePage, email, backupFolder, legalPerson,
                                 description};
    const auto failed = [error](const QSqlError& reason) {
        if (error) *error = reason.text();
        return false;
    };
    Transaction transaction(db);
    if (!transaction.active()) return failed(db.lastError());
    QSqlQuery q(db);
    if (!execQuiet(q, {QStringLiteral("update SysInfo set F_Code = ?, F_Name = ?, F_Manager = ?, F_Phone = ?, "
                                      "F_HandPhone = ?, F_HomePage = ?, F_Email = ?, F_BakPath = ?, F_Enroler = ?, "
                                      "F_Mem = ?"),
                       values}))
        return failed(q.lastError());
    // An update that touched no row means the table is empty, so the same values go in as a new
    // row; a table that has rows never gets a second one here.
    if (q.numRowsAffected() == 0 &&
        !execQuiet(q, {QStringLiteral("insert into SysInfo (F_Code, F_Name, F_Manager, F_Phone, F_HandPhone, "
                                      "F_HomePage, F_Email, F_BakPath, F_Enroler, F_Mem) values (?,?,?,?,?,?,?,?,?,?)"),
                       values}))
        return failed(q.lastError());
    // A commit that fails still returns false, with the database's reason in *error.
    return transaction.commit() || failed(db.lastError());
}
