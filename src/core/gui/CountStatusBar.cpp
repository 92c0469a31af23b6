/*
 * A status bar with a stretching count label on the left and a permanent maker label on the right;
 * setCount and count only write and read the left label.
 */
#include "CountStatusBar.h"

#include <QLabel>

#include "MakerLabel.h"

CountStatusBar::CountStatusBar(QWidget* parent, const QString& makerTail) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("lblRecordCount"));
    addWidget(count_, 1);
    auto* maker = new QLabel(makerLabel() + makerTail, this);
    maker->setObjectName(QStringLiteral("lblMaker"));
    addPermanentWidget(maker);
}

void CountStatusBar::setCount(const QString& text) { count_->setText(text); }

QString CountStatusBar::count() const { return count_->text(); }
