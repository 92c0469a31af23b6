/*
 * Makes a line edit read-only and unfocusable, with its base colour set to the application's
 * window colour; passing false restores input focus and the usual base colour.
 */
#include "ShownBox.h"

#include <QApplication>
#include <QLineEdit>

QLineEdit* makeShownBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    setShownOnly(box, true);
    return box;
}

void setShownOnly(QLineEdit* box, bool shownOnly) {
    box->setReadOnly(shownOnly);
    box->setFocusPolicy(shownOnly ? Qt::NoFocus : Qt::StrongFocus);
    QPalette palette = box->palette();
    // The usual palette comes from the application rather than the box, so switching back restores
    // the normal base colour.
    const QPalette usual = QApplication::palette(box);
    palette.setColor(QPalette::Base, usual.color(shownOnly ? QPalette::Window : QPalette::Base));
    box->setPalette(palette);
}
