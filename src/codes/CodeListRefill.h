#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QComboBox;
class TdmData;

// Pick lists of code names that read their codes again whenever they get the
// focus, so a code added meanwhile (in the code picker, the code dictionary or
// on another seat) is offered at once. What the list shows is kept.
class CodeListRefill : public QObject {
    Q_OBJECT
public:
    CodeListRefill(TdmData& dm, QObject* parent);

    void add(QComboBox* box, const QString& typeKey);
    // Every list, as when the window opens.
    void fill();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(QComboBox* box);

    TdmData& dm_;
    QHash<QComboBox*, QString> types_;
};
