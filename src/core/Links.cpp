/*
 * Turns typed addresses into URLs for web pages and new mails, and checks a mail address character
 * by character.
 */
#include "Links.h"

#include <QUrlQuery>

QUrl webUrl(const QString& typed) {
    const QString address = typed.trimmed();
    if (address.isEmpty()) return {};
    const bool hasScheme = address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                           address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    return QUrl(hasScheme ? address : QStringLiteral("http://") + address);
}

QUrl mailUrl(const QString& address, const QString& subject) {
    if (subject.isEmpty()) return QUrl(QStringLiteral("mailto:") + address + QStringLiteral("?subject"));
    QUrl url(QStringLiteral("mailto:") + address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), subject);
    url.setQuery(query);
    return url;
}

bool isMailAddress(const QString& address) {
    for (const QChar c : address) {
        const bool allowed = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
                             c == u'-' || c == u'.' || c == u'_' || c == u'@';
        if (!allowed) return false;
    }
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0 || address.contains(QLatin1String(".."))) return false;
    const QString domain = address.mid(at + 1);
    const qsizetype dot = domain.indexOf(u'.');
    return domain.size() > 3 && dot >= 0 && domain.size() - dot - 1 >= 3;
}
