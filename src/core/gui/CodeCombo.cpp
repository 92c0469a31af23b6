/*
 * Builds an editable combo box with a "..." tool button beside it; the button only emits
 * pickRequested with the combo.
 */
#include "CodeCombo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>

CodeCombo::CodeCombo(const QString& name, const QString& buttonName, const QString& hint, QWidget* parent)
    : QWidget(parent) {
    combo_ = new QComboBox(this);
    combo_->setObjectName(name);
    combo_->setEditable(true);
    button_ = new QToolButton(this);
    button_->setObjectName(buttonName);
    button_->setText(QStringLiteral("..."));
    button_->setToolTip(hint);
    // The button takes no focus, so Tab skips it; focus given to this widget goes to the combo.
    button_->setFocusPolicy(Qt::NoFocus);
    connect(button_, &QToolButton::clicked, this, [this] { Q_EMIT pickRequested(combo_); });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(combo_, 1);
    row->addWidget(button_);
    setFocusProxy(combo_);
}
