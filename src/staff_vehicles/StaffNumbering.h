#pragma once

#include <QString>
#include <QStringList>

class TdmData;

// Staff numbers are a prefix and a three-digit counter ("001", "A099"). The
// proposal continues the greatest number in text order: "A099" gives "A100",
// "999" wraps to "000", no staff at all gives "001". Numbers whose last three
// characters are not digits (typed or imported by hand) cannot be counted on
// and are passed over; a proposal already taken is counted on until a free one
// is found.
QString nextStaffNumber(const QStringList& storedNumbers);
// The proposal for the staff numbers stored now.
QString proposeStaffNumber(TdmData& dm);
