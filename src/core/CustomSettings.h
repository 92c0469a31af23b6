#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class IniFile;
class TdmData;

// The school's fifteen settings, kept as the rows of KeyValue in F_ID order:
// the captions of the eleven custom trainee fields (text items 1-5, number
// items 1-3, date items 1-3), the decimal places of quantities, unit prices
// and amounts, and a fifteenth setting nothing reads. Positions here count from 0.
namespace CustomSettings {

constexpr int kCount = 15;
constexpr int kCaptions = 11;
constexpr int kQuantityPlaces = 11;
constexpr int kUnitPricePlaces = 12;
constexpr int kAmountPlaces = 13;
constexpr int kMostPlaces = 8;

// The first fifteen rows' values, blank where the table has fewer; rows beyond
// the fifteenth mean nothing and are not read.
QStringList read(TdmData& dm);

// A stored number of decimal places, limited to 0-8; text that is no whole
// number reads as the delivered 2.
int decimalPlaces(const QString& stored);

// The money format of the fee and refund inputs, from the amount places.
QString moneyFormat(const QStringList& settings);

// Writes the fifteen values onto the first fifteen rows in F_ID order, adding
// the rows a damaged table lacks, all in one transaction: on failure nothing
// is changed and *error says why.
bool write(QSqlDatabase db, const QStringList& settings, QString* error = nullptr);

// Automatic file numbers for new trainees: config.ini sys / bZDcode, off unless set.
bool autoNumbering(const IniFile& config);
bool setAutoNumbering(IniFile& config, bool on);

}  // namespace CustomSettings
