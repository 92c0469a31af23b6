#pragma once

#include <QObject>
#include <QString>

class CodeCombo;
class CodeListRefill;
class RecordBinding;
class TdmData;

// The code pick lists of the staff and vehicle editors: each an editable list
// of one code type with its "..." button to the code picker, bound to its
// column. A list reads its codes again whenever it gets the focus, so a code
// added meanwhile (in the picker, or on another seat) is offered at once.
class CodePickLists : public QObject {
    Q_OBJECT
public:
    struct Input {
        const char* combo;
        const char* button;
        const char* hint;
        const char* typeKey;
        const char* caption;  // the picker's
        const char* column;
    };

    CodePickLists(TdmData& dm, const QString& table, QWidget* window);

    CodeCombo* add(const Input& input, RecordBinding& binding);
    // Every list, when the editor opens.
    void fill();

private:
    TdmData& dm_;
    QString table_;
    QWidget* window_;
    CodeListRefill* refill_;
};
