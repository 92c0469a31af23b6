#include "DateStyles.h"

namespace {

// The built-in formats that show dates and times (Excel's own ids, the East Asian
// ones a Chinese Excel writes for dates included).
bool isBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

}  // namespace

void DateStyles::addFormat(int formatId, const QString& code) { definedDate_.insert(formatId, isDateFormatCode(code)); }

void DateStyles::addStyle(int formatId) { styleFormats_.append(formatId); }

bool DateStyles::isDateStyle(int styleIndex) const {
    if (styleIndex < 0 || styleIndex >= styleFormats_.size()) return false;
    const int id = styleFormats_[styleIndex];
    const auto defined = definedDate_.constFind(id);
    return defined != definedDate_.constEnd() ? *defined : isBuiltInDateFormat(id);
}

bool DateStyles::isDateFormatCode(const QString& code) {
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
