#pragma once

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

class TdmData;

// The trainee editor's work on T_employee that needs no window: numbering,
// the duplicate checks.
class TraineeStore {
public:
    // The trainee's whole row, picture included; an empty record when there is none.
    static QSqlRecord read(TdmData& dm, qint64 id);
    // The same row without its picture, for what only shows its texts.
    static QSqlRecord readTexts(TdmData& dm, qint64 id);

    // The greatest link number plus one (1 for an empty table).
    static qint64 nextLinkNumber(TdmData& dm);
    static bool linkNumberTaken(TdmData& dm, qint64 linkNumber);

    // The month's next automatic file number, "Y" + yyyymm + three digits.
    // Numbers typed by hand with the month's prefix but not ending in three
    // digits are not part of the sequence. nullopt when the month's 999 numbers
    // are all used. Throws NumberingError when the database cannot be read.
    static std::optional<QString> nextFileNumber(TdmData& dm, const QDate& today = QDate::currentDate());

    // The numbers a new trainee is saved with. Several seats may show the same
    // next numbers at once; claimNumbers, run first in the saving transaction,
    // takes the numbering lock (another seat's claim waits until this
    // transaction ends) and moves a link number, or an automatic file number,
    // that another seat has taken since on to the next free one. False when the
    // lock cannot be had or no automatic number is left (the reason in *problem).
    struct NewNumbers {
        qint64 link = 0;
        QString file;
    };
    static bool claimNumbers(TdmData& dm, NewNumbers& numbers, bool automaticFileNumber, QString* problem,
                             const QDate& today = QDate::currentDate());

    // True when a trainee other than ownId holds the number; blank numbers are never taken.
    static bool fileNumberTaken(TdmData& dm, const QString& fileNumber, qint64 ownId);
    static bool idCardTaken(TdmData& dm, const QString& idCard, qint64 ownId);
};
