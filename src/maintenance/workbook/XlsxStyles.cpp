#include "XlsxStyles.h"

#include <QHash>
#include <QXmlStreamReader>

namespace {

// The built-in formats that show dates and times (Excel's own ids, the East Asian ones included).
bool isBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

}  // namespace

bool XlsxStyles::isDateFormatCode(const QString& code) {
    // Only the first section counts: it is the one that formats positive numbers and dates.
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != u'"';
            continue;
        }
        if (bracket > 0) {
            if (c == u']') --bracket;
            continue;
        }
        switch (c.toLower().unicode()) {
            case u'"': quoted = true; break;
            case u'[':
                // [h], [mm] and [ss] are elapsed times; any other bracket is a colour, locale or condition.
                if (i + 1 < code.size() && QStringLiteral("hms").contains(code[i + 1].toLower())) return true;
                ++bracket;
                break;
            case u'\\':
            case u'_':
            case u'*': ++i; break;  // the next character is literal text or padding
            case u';': return false;
            case u'y':
            case u'm':
            case u'd':
            case u'h':
            case u's': return true;
            default: break;
        }
    }
    return false;
}

XlsxStyles XlsxStyles::parse(const QByteArray& stylesXml) {
    XlsxStyles styles;
    QHash<int, bool> customDate;
    QXmlStreamReader xml(stylesXml);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") inCellXfs = false;
        if (token != QXmlStreamReader::StartElement) continue;
        const QStringView name = xml.name();
        if (name == u"numFmt") {
            const QXmlStreamAttributes a = xml.attributes();
            customDate.insert(a.value(QLatin1String("numFmtId")).toInt(), isDateFormatCode(a.value(QLatin1String("formatCode")).toString()));
        } else if (name == u"cellXfs") {
            inCellXfs = true;
        } else if (name == u"xf" && inCellXfs) {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            styles.dateStyles_.append(customDate.contains(id) ? customDate.value(id) : isBuiltInDateFormat(id));
        }
    }
    return styles;
}

bool XlsxStyles::isDateStyle(int styleIndex) const {
    return styleIndex >= 0 && styleIndex < dateStyles_.size() && dateStyles_[styleIndex];
}
