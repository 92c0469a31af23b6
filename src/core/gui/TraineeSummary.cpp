/*
 * Formats a trainee record as labelled lines after a blank first line and shows them in a
 * read-only box that takes no focus. text() is static, so the same lines can be built without a
 * widget.
 */
#include "TraineeSummary.h"

#include "DisplayRules.h"

TraineeSummary::TraineeSummary(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("Memo2"));
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
}

void TraineeSummary::show(const QSqlRecord& trainee) { setPlainText(text(trainee)); }

QString TraineeSummary::text(const QSqlRecord& trainee) {
    const auto value = [&trainee](const char* column) { return trainee.value(QLatin1String(column)).toString(); };
    // Date columns keep their first ten characters, which drops any time part of the stored text.
    const auto date = [&value](const char* column) { return value(column).left(10); };
    QStringList lines = {
        QString(),
        QStringLiteral("  档案编号:") + value("F_code"),
        QStringLiteral("  姓    名:") + value("F_name"),
        QStringLiteral("  报名时间:") + date("F_BMdate"),
        QStringLiteral("  身份证号:") + value("F_SFZcode"),
        QStringLiteral("  性    别:") + value("F_Sex"),
        QStringLiteral("  报考车型:") + value("F_BKcarType"),
        QStringLiteral("  准考证时间") + date("F_ZKZdate"),
        QStringLiteral("  联系方式:") + value("F_LXphone"),
        QStringLiteral("  教 练 员:") + value("F_JLemp"),
        QStringLiteral("  车牌号码:") + value("F_CPcode"),
    };
    // The payment date line is added only when the stored text sorts after the fixed string. This
    // is a text comparison, so an empty or null date never shows.
    if (value("F_SKdate") > QLatin1String("1901-08-14")) lines << QStringLiteral("  收款日期:") + value("F_SKdate");
    // The amount line is always present, formatted by the given pattern with grouping and two
    // decimals; a null amount shows as zero.
    lines << QStringLiteral("  收款金额:") +
                 DisplayRules::formatNumber(trainee.value(QStringLiteral("F_SKprice")).toDouble(),
                                            QStringLiteral(",0.00;-,0.00"));
    lines << QStringLiteral("  业 务 员:") + value("F_empName");
    return lines.join(u'\n');
}
