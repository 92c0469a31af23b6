/*
 * Collects number formats and cell styles from an .xlsx styles part into a DateStyles in one
 * forward pass of the XML. A flag tracks whether the reader is inside cellXfs, so only the xf
 * elements there count as cell styles.
 */
#include "XlsxStyles.h"

#include <QXmlStreamReader>

namespace XlsxStyles {

DateStyles parse(const QByteArray& stylesXml) {
    DateStyles styles;
    QXmlStreamReader xml(stylesXml);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // The end tag is checked before the start-tag filter so that the flag clears; xf elements
        // after cellXfs, such as those in cellStyleXfs, are then skipped.
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") inCellXfs = false;
        if (token != QXmlStreamReader::StartElement) continue;
        const QStringView name = xml.name();
        if (name == u"numFmt") {
            const QXmlStreamAttributes a = xml.attributes();
            styles.addFormat(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
        } else if (name == u"cellXfs") {
            inCellXfs = true;
        } else if (name == u"xf" && inCellXfs) {
            // Styles are added in document order, one for each xf. A missing numFmtId reads as 0.
            styles.addStyle(xml.attributes().value(QLatin1String("numFmtId")).toInt());
        }
    }
    return styles;
}

}  // namespace XlsxStyles
