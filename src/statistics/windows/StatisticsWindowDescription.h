#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <functional>

#include "GridColumn.h"
#include "StatisticsCounts.h"

// One of the counting functions of StatisticsCounts.h.
using StatisticsCount = std::function<StatisticsResult(QSqlDatabase, const StatisticsFilter&)>;

// What one member of the statistics family is; the rest is the frame's.
struct StatisticsWindowDescription {
    QString objectName;
    QString caption;
    QString layoutKey;  // the stored grid layout (cfg_Grid)
    QString reportTemplate;
    QString exportTitle;
    QString dateCaption;  // before the from picker of the 历史 line
    // How "MemoDate" writes the ticked pickers of a 历史 period.
    QString reportDateFormat = QStringLiteral("yyyy年MM月dd日");
    GridColumns columns;  // the design columns, shown when no layout is stored
    StatisticsCount count;
    // The group column's title for each grouping of rgFlag, in its order
    // (教练员, 车牌号码, 业务员, 报考车型); none: the window does not group.
    QStringList groupTitles;
};
