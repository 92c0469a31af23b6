/*
 * Sets up the per-trainee payment list on the payment frame, which adds the enrolment dates, the
 * payment inputs and the red rows. F_YEprice is the balance those rows are judged by.
 */
#include "FrmXueYuanSKdetailTJ.h"

#include "ReportTemplates.h"
#include "TraineeRecordColumns.h"

namespace {

StatisticsWindowDescription paymentDetail() {
    StatisticsWindowDescription d;
    d.objectName = QStringLiteral("TfrmXueYuanSKdetailTJ");
    d.caption = QStringLiteral("学员收款明细查询统计");
    d.layoutKey = QStringLiteral("XueYuanSKdetailTJ");
    d.reportTemplate = ReportTemplates::paymentDetail;
    d.exportTitle = QStringLiteral("学员收款明细查询统计表");
    // The trainee columns come first, then the record's three money columns.
    d.columns = traineeGridColumns() +
                recordGridColumns({{"F_SKprice", "应收款金额"}, {"F_YSprice", "实收款金额"}, {"F_YEprice", "欠款余额"}});
    d.count = &countPaymentDetail;
    return d;
}

}  // namespace

TfrmXueYuanSKdetailTJ::TfrmXueYuanSKdetailTJ(TdmData& dm, QWidget* parent)
    : PaymentStatisticsWindow(dm, paymentDetail(), QStringLiteral("F_YEprice"), parent) {}
