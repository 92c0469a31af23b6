#pragma once

class QLineEdit;
class QString;
class QWidget;

// A read-only box the user cannot tab into, on the window's own colour so it
// does not look like an input: values an editor shows but does not take.
QLineEdit* makeShownBox(const QString& name, QWidget* parent);
// Turns an input into such a box and back (a key typed for a new record and
// shown, unchangeable, once the record exists).
void setShownOnly(QLineEdit* box, bool shownOnly);
