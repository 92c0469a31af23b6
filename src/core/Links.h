#pragma once

#include <QString>
#include <QUrl>

// Addresses the windows hand to the desktop: web pages and new mails.

// A web address as typed: one that starts with http:// or https:// is taken as
// it is, anything else gets "http://" in front (a school types "www.xx.com").
// Invalid for a blank text.
QUrl webUrl(const QString& typed);

// A new mail to the address, with an empty subject ("mailto:a@b.com?subject")
// or the given one.
QUrl mailUrl(const QString& address, const QString& subject = QString());

// The school profile's check before it starts a mail: only letters A-Z, digits,
// "-", ".", "_" and "@"; an "@" and no ".."; something before the first "@";
// after it more than three characters, with a "." followed by at least three more.
bool isMailAddress(const QString& address);
