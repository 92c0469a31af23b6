#pragma once

#include <QSqlDatabase>
#include <QString>

class TdmData;

// The school's own data, the one row of SysInfo. The school's name is kept in
// F_Code and its address in F_Name.
struct SchoolProfile {
    QString name;            // F_Code
    QString address;         // F_Name
    QString manager;         // F_Manager
    QString phone;           // F_Phone
    QString mobile;          // F_HandPhone
    QString homePage;        // F_HomePage
    QString email;           // F_Email
    QString backupFolder;    // F_BakPath, as typed: a relative folder lies in the program home
    QString legalPerson;     // F_Enroler
    QString description;     // F_Mem

    // The first row; all blank when there is none.
    static SchoolProfile load(TdmData& dm);
    // Writes every row (the table is meant to hold one), or adds the row a
    // table without one lacks, in one transaction. False with *error on failure,
    // leaving the stored profile as it was.
    bool save(QSqlDatabase db, QString* error = nullptr) const;
};
