/*
 * Builds the left-hand navigation panel: a value list whose types come from TraineeQuery's
 * navigation captions, above four payment-state radio buttons. Changing either one emits
 * queryRequested, and the main window then reads type, value and paymentState to build its query.
 */
#include "NavigationPanel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "TraineeQuery.h"
#include "ValueListPanel.h"

namespace {

QList<ValueListType> navigationTypes() {
    QList<ValueListType> types;
    const QStringList& captions = TraineeQuery::navigationCaptions();
    // Each caption serves as both of the first two members, and its index picks the matching fill
    // SQL.
    for (int i = 0; i < captions.size(); ++i) types.append({captions[i], captions[i], TraineeQuery::navigationFillSql(i), {}});
    return types;
}

}  // namespace

NavigationPanel::NavigationPanel(TdmData& dm, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NavigationPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 2);

    values_ = new ValueListPanel(dm, navigationTypes(), {"gridNav", "cbbNavType", "btnRefreshNav"}, this);
    column->addWidget(values_, 1);

    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("rgPayState"));
    auto* grid = new QGridLayout(box);
    payment_ = new QButtonGroup(this);
    const QStringList states = {QStringLiteral("全  部"), QStringLiteral("未付清"), QStringLiteral("已付清"),
                                QStringLiteral("其  他")};
    for (int i = 0; i < states.size(); ++i) {
        auto* radio = new QRadioButton(states[i], box);
        radio->setObjectName(QStringLiteral("rbPayState%1").arg(i));
        payment_->addButton(radio, i);
        // The button ids equal their positions, which is what paymentState returns. They fill two
        // columns: for example i = 3 goes to row 1, column 1.
        grid->addWidget(radio, i / 2, i % 2);
    }
    // Checking the first button at start means checkedId returns 0 rather than -1 before any
    // click.
    payment_->button(0)->setChecked(true);
    column->addWidget(box);

    connect(values_, &ValueListPanel::choiceChanged, this, &NavigationPanel::queryRequested);
    connect(payment_, &QButtonGroup::idClicked, this, &NavigationPanel::queryRequested);
}

int NavigationPanel::type() const { return values_->type(); }
std::optional<QString> NavigationPanel::value() const { return values_->value(); }
int NavigationPanel::paymentState() const { return payment_->checkedId(); }
DataGrid* NavigationPanel::list() const { return values_->list(); }
void NavigationPanel::fill() { values_->fill(); }
