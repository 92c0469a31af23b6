#pragma once

#include <QWidget>

class QComboBox;
class QToolButton;

// A pick list that also takes free text, with the small "..." button beside it
// that opens the code picker of the list's codes. The picker lives with the
// codes; whoever builds the window connects pickRequested to it.
class CodeCombo : public QWidget {
    Q_OBJECT
public:
    // The list gets the name, the button the button's name and hint.
    CodeCombo(const QString& name, const QString& buttonName, const QString& hint, QWidget* parent);

    QComboBox* combo() const { return combo_; }
    QToolButton* button() const { return button_; }

Q_SIGNALS:
    void pickRequested(QComboBox* combo);

private:
    QComboBox* combo_;
    QToolButton* button_;
};
