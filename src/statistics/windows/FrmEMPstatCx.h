#pragma once

#include <QDialog>

#include "Report.h"
#include "StatisticsFilter.h"

class CountStatusBar;
class DataGrid;
class OptionalDateEdit;
class QBarCategoryAxis;
class QBarSeries;
class QChart;
class QChartView;
class QCheckBox;
class QListWidget;
class QTabWidget;
class QValueAxis;
class TdmData;
struct CommandContext;

// 学员统计信息分析图表: the trainees enrolled in a period counted per licence
// class, coach, plate or salesman, as red bars and as a list. It counts
// afresh whenever a grouping is chosen, a date changes or "包含已通过" is toggled.
class TfrmEMPstatCx : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEMPstatCx(TdmData& dm, QWidget* parent = nullptr);

    // 统计 (Action401): placed, modal, gone when closed.
    static void run(const CommandContext& context);

    DataGrid* grid() const { return grid_; }
    QChart* chart() const;
    // The inputs as the next count takes them.
    StatisticsFilter filter() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createGroupingPage();
    QWidget* createResultSide();
    QWidget* createChartPage();
    QString groupingCaption() const;
    void count();
    void showBars();
    void printPage();
    void printReport();

    TdmData& dm_;
    QListWidget* groupings_;
    OptionalDateEdit *from_, *to_;
    QCheckBox* includePassed_;
    QTabWidget* pages_;
    QChartView* chartView_;
    QBarSeries* bars_;
    QBarCategoryAxis* labels_;
    QValueAxis* values_;
    DataGrid* grid_;
    CountStatusBar* status_;
    Report report_;
    bool pressing_ = false;
    bool ready_ = false;
};
