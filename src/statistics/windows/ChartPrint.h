#pragma once

class QChartView;
class QPrinter;
class QString;

// The chart as the office prints it: the picture of the chart, as large as
// the page allows, kept in its proportions. Returns the number of pages.
int renderChart(QPrinter& printer, QChartView* view);
// The print preview of the chart, from which the user prints.
void previewChart(QChartView* view, const QString& title);
