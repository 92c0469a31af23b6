/*
 * Adds a trailing "..." action to a line edit. Triggering it opens a staff or vehicle picker over
 * the input's window, seeded with the input's current text; whatever Pick returns becomes the
 * text, and focus goes back to the input.
 */
#include "PickButtons.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include "DLGcarListXz.h"
#include "DLGempListXz.h"

namespace {

// The "..." the office knows from the other pick buttons.
QIcon ellipsisIcon(const QWidget* input) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The dots take the input's button text colour at the time the icon is drawn.
    painter.setPen(input->palette().color(QPalette::ButtonText));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("..."));
    return QIcon(pixmap);
}

template <class Picker>
void attach(QLineEdit* input, TdmData& dm, const QString& hint) {
    QAction* pick = input->addAction(ellipsisIcon(input), QLineEdit::TrailingPosition);
    pick->setObjectName(input->objectName() + QStringLiteral("Button"));
    pick->setToolTip(hint);
    // dm is captured by reference, so the TdmData must outlive the input and its action.
    QObject::connect(pick, &QAction::triggered, input, [input, &dm] {
        Picker picker(dm, input->window());
        input->setText(picker.Pick(input->text()));
        input->setFocus();
    });
}

}  // namespace

void attachStaffPicker(QLineEdit* input, TdmData& dm) {
    attach<TDLGempListXz>(input, dm, QStringLiteral("从员工资料中选择"));
}

void attachVehiclePicker(QLineEdit* input, TdmData& dm) {
    attach<TDLGcarListXz>(input, dm, QStringLiteral("从车辆资料中选择"));
}
