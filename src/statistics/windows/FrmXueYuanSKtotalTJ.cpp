/*
 * Sets up the payment sums per group on the payment frame, counted by countPaymentSummary.
 * sk_YEprice is the balance each row is judged by for red drawing.
 */
#include "FrmXueYuanSKtotalTJ.h"

#include "ReportTemplates.h"

namespace {

StatisticsWindowDescription paymentSummary() {
    StatisticsWindowDescription d;
    d.objectName = QStringLiteral("TfrmXueYuanSKtotalTJ");
    d.caption = QStringLiteral("学员收款汇总查询统计");
    d.layoutKey = QStringLiteral("XueYuanSKtotalTJ");
    d.reportTemplate = ReportTemplates::paymentTotals;
    d.exportTitle = QStringLiteral("学员统计汇总查询统计表");
    d.columns = {GridColumn::forField(QStringLiteral("F_name"), QStringLiteral("教练员"), 203),
                 GridColumn::forField(QStringLiteral("F_SKprice"), QStringLiteral("应收款金额"), 100),
                 GridColumn::forField(QStringLiteral("sk_price"), QStringLiteral("实收款金额"), 100),
                 GridColumn::forField(QStringLiteral("sk_YEprice"), QStringLiteral("欠款余额"), 100)};
    d.count = &countPaymentSummary;
    // These titles go over the F_name column for each rgFlag choice, in rgFlag's order. They are
    // written without the spaces of the radio captions.
    d.groupTitles = {QStringLiteral("教练员"), QStringLiteral("车牌号码"), QStringLiteral("业务员"),
                     QStringLiteral("报考类型")};
    return d;
}

}  // namespace

TfrmXueYuanSKtotalTJ::TfrmXueYuanSKtotalTJ(TdmData& dm, QWidget* parent)
    : PaymentStatisticsWindow(dm, paymentSummary(), QStringLiteral("sk_YEprice"), parent) {}
