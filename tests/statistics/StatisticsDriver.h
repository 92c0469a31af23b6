#pragma once

#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "CountFixture.h"
#include "DataGrid.h"
#include "ListWindowDriver.h"

// Drives the statistics windows as the office does, on the school of CountFixture.
namespace StatisticsDriver {

// Clicks the radio button of the named group that shows the text.
inline void choose(QWidget* window, const char* group, const QString& text) {
    auto* box = window->findChild<QGroupBox*>(QLatin1String(group));
    QVERIFY2(box, group);
    for (QRadioButton* radio : box->findChildren<QRadioButton*>()) {
        if (radio->text() != text) continue;
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        QVERIFY(radio->isChecked());
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no choice %1 in %2").arg(text, QLatin1String(group))));
}

// The title the grid shows over the field's column.
inline QString title(DataGrid* grid, const QString& field) {
    const GridColumns& columns = grid->model()->columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].fieldName.compare(field, Qt::CaseInsensitive) == 0)
            return grid->view()->model()->headerData(c, Qt::Horizontal).toString();
    return QStringLiteral("<no column %1>").arg(field);
}

// The footer under the field's column.
inline QString footer(DataGrid* grid, const QString& field) {
    const GridColumns& columns = grid->model()->columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].fieldName.compare(field, Qt::CaseInsensitive) == 0) return grid->footerText(c);
    return QStringLiteral("<no column %1>").arg(field);
}

// The named fields of the grid's rows as lines "a|b|c", written as CountFixture::linesOf writes a count's rows.
inline QStringList gridLines(DataGrid* grid, const QStringList& fields) {
    QList<QVariantMap> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QVariantMap row;
        for (const QString& f : fields) row.insert(f, grid->value(r, f));
        rows.append(row);
    }
    return CountFixture::linesOf(rows, fields);
}

// What the count gives for the filter, as lines of the named fields.
inline QStringList countLines(QSqlDatabase db, const StatisticsResult& result, const QStringList& fields) {
    return CountFixture::linesOf(CountFixture::rowsOf(db, result), fields);
}

}  // namespace StatisticsDriver
