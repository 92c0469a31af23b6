/*
 * Paints the trainee-list floor PDF: it counts the matching T_employee rows, reads the listed
 * fields in F_code order, and paints them page by page with QPainter on a landscape A4 QPdfWriter.
 * A fixed column table gives each column's title, field, width share and format kind, and cellText
 * turns a value into its printed text. Every page repeats the school name, page number, column
 * titles and grid lines.
 */
#include "ReportFloor.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QVariant>
#include <array>

namespace {

struct FloorColumn {
    const char* title;
    const char* field;  // nullptr for the row number
    double weight;      // share of the width
    enum { Text, Date, Money, Paid, Tick } kind;
};

// The row-number column must stay first: the query's field list skips it, so field indexes run one
// behind column indexes. Weights total 104, so the first column gets 4/104 of the width.
const std::array<FloorColumn, 18> kColumns{{
    {"序号", nullptr, 4, FloorColumn::Text},         {"档案编号", "F_code", 8, FloorColumn::Text},
    {"姓名", "F_name", 6, FloorColumn::Text},        {"性别", "F_Sex", 3, FloorColumn::Text},
    {"身份证号", "F_SFZcode", 12, FloorColumn::Text}, {"报名时间", "F_BMdate", 7, FloorColumn::Date},
    {"报考车型", "F_BKcarType", 5, FloorColumn::Text}, {"联系方式", "F_LXphone", 8, FloorColumn::Text},
    {"教练员", "F_JLemp", 6, FloorColumn::Text},     {"车牌号码", "F_CPcode", 7, FloorColumn::Text},
    {"业务员", "F_empName", 6, FloorColumn::Text},   {"收款金额", "F_SKprice", 7, FloorColumn::Money},
    {"付款状态", "F_SKflag", 5, FloorColumn::Paid},   {"科目一", "F_kemu1", 4, FloorColumn::Tick},
    {"桩考", "F_zk1", 4, FloorColumn::Tick},         {"七选三", "F_7x3", 4, FloorColumn::Tick},
    {"科目三", "F_kemu3", 4, FloorColumn::Tick},     {"已通过", "F_useFlag", 4, FloorColumn::Tick},
}};

QString cellText(const FloorColumn& column, const QVariant& v) {
    switch (column.kind) {
    case FloorColumn::Date: {
        // Dates compare as text on their first ten characters, so ordering holds only for
        // year-month-day text; earlier dates and nulls print empty.
        const QString date = v.toString().left(10);
        return date < QLatin1String("1901-08-14") ? QString() : date;
    }
    case FloorColumn::Money: return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2);
    case FloorColumn::Paid:
        // Null, zero and any other value each get their own label.
        return v.isNull() ? QStringLiteral("其  他") : v.toInt() == 0 ? QStringLiteral("未付清") : QStringLiteral("已付清");
    case FloorColumn::Tick: return v.toInt() != 0 ? QStringLiteral("√") : QString();
    default: return v.toString();
    }
}

}  // namespace

bool writeReportFloor(QSqlDatabase db, const QString& where, const QVariant& value, const QString& path) {
    QStringList fields;
    for (const FloorColumn& c : kColumns)
        if (c.field) fields << QString::fromLatin1(c.field);
    QSqlQuery count(db), query(db);
    query.setForwardOnly(true);
    // The count runs first so every page footer can show the page total before any row is painted;
    // both statements bind the same single value for the one placeholder in where.
    if (!count.prepare(QStringLiteral("select count(*) from T_employee where ") + where)) return false;
    count.addBindValue(value);
    if (!count.exec() || !count.next()) return false;
    const int rows = count.value(0).toInt();
    if (!query.prepare(QStringLiteral("select %1 from T_employee where %2 order by F_code").arg(fields.join(u','), where)))
        return false;
    query.addBindValue(value);
    if (!query.exec()) return false;

    QPdfWriter pdf(path);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                  QPageLayout::Millimeter));
    QPainter painter(&pdf);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPointSizeF(8);
    painter.setFont(font);
    // The paint rectangle in device pixels, with its origin at the margin corner.
    const QRectF area(QPointF(0, 0), pdf.pageLayout().paintRectPixels(pdf.resolution()).size());
    const QFontMetricsF metrics(font, &pdf);
    const double rowHeight = metrics.height() * 1.4, pad = metrics.averageCharWidth() / 2;
    double total = 0;
    for (const FloorColumn& c : kColumns) total += c.weight;
    std::array<double, kColumns.size() + 1> x{};
    for (size_t c = 0; c < kColumns.size(); ++c) x[c + 1] = x[c] + kColumns[c].weight / total * area.width();
    const double top = rowHeight * 3, bottom = area.height() - rowHeight * 2;
    // The title row takes one slot, so if 30.5 rows fit between top and bottom, 29 data rows go on
    // a page; the floor of 1 keeps a tiny page from looping.
    const int perPage = std::max(1, int((bottom - top) / rowHeight) - 1);
    // Ceiling division, with at least one page, so zero rows still report 1 of 1.
    const int pages = std::max(1, (rows + perPage - 1) / perPage);

    int row = 0, page = 0;
    bool more = query.next();
    // The page == 0 check paints one page of titles and lines even when the query returned no
    // rows.
    while (more || page == 0) {
        if (page > 0) pdf.newPage();
        ++page;
        painter.drawText(QPointF(0, metrics.ascent()), QStringLiteral("维尔摩驾校"));
        painter.drawText(QPointF(area.width() / 2, bottom + rowHeight),
                         QStringLiteral("第 %1 页 / 共 %2 页").arg(page).arg(pages));
        double y = top;
        for (size_t c = 0; c < kColumns.size(); ++c)
            painter.drawText(QPointF(x[c] + pad, y + metrics.ascent()), QString::fromUtf8(kColumns[c].title));
        QList<QLineF> lines{QLineF(0, y, area.width(), y)};
        for (int n = 0; n < perPage && more; ++n, more = query.next()) {
            y += rowHeight;
            ++row;
            for (size_t c = 0; c < kColumns.size(); ++c) {
                // The row-number column has no field, hence the c - 1 shift into the query's
                // values.
                const QString text = kColumns[c].field ? cellText(kColumns[c], query.value(int(c) - 1))
                                                       : QString::number(row);
                if (!text.isEmpty()) painter.drawText(QPointF(x[c] + pad, y + metrics.ascent()), text);
            }
            lines << QLineF(0, y, area.width(), y);
        }
        lines << QLineF(0, y + rowHeight, area.width(), y + rowHeight);
        // Column lines run from the title row down to one row below the last painted one.
        for (double at : x) lines << QLineF(at, top, at, y + rowHeight);
        painter.drawLines(lines);
        if (!more) break;
    }
    // Query failures return false before the PDF is opened; afterwards the result is whether
    // painting ended cleanly.
    return painter.end();
}
