/*
 * Binds the main window's statistics actions to the code that opens them. Action401 goes to the
 * chart's own run; the other five go to runStatisticsWindow with their window type, which places
 * the window and runs it modally.
 */
#include "StatisticsCommands.h"

#include "CommandRegistry.h"
#include "FrmEMPstatCx.h"
#include "FrmXueYuanBKdetailTJ.h"
#include "FrmXueYuanDetailTJ.h"
#include "FrmXueYuanSKdetailTJ.h"
#include "FrmXueYuanSKtotalTJ.h"
#include "FrmXueYuanTotalTJ.h"

void registerStatisticsCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("Action401"), &TfrmEMPstatCx::run);
    registry.add(QStringLiteral("Action403"), &runStatisticsWindow<TfrmXueYuanTotalTJ>);
    registry.add(QStringLiteral("Action404"), &runStatisticsWindow<TfrmXueYuanBKdetailTJ>);
    registry.add(QStringLiteral("Action405"), &runStatisticsWindow<TfrmXueYuanDetailTJ>);
    registry.add(QStringLiteral("Action406"), &runStatisticsWindow<TfrmXueYuanSKdetailTJ>);
    registry.add(QStringLiteral("Action407"), &runStatisticsWindow<TfrmXueYuanSKtotalTJ>);
}
