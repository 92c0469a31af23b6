#pragma once

#include <QWidget>

#include "StatisticsFilter.h"

class OptionalDateEdit;
class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class TdmData;

// The inputs the statistics windows share: the period (本年 / 历史 with its
// date line), the five text inputs, the sex, the four code lists (read again
// whenever they get the focus) and, in the windows that group, rgFlag. A
// window adds its own inputs to extraRow().
class StatisticsFilterPanel : public QWidget {
    Q_OBJECT
public:
    StatisticsFilterPanel(TdmData& dm, const QString& dateCaption, bool grouping, QWidget* parent);

    // Copies the inputs into the filter; the window's own inputs are its business.
    void fill(StatisticsFilter& filter) const;
    Period period() const;
    Grouping grouping() const;
    // The texts of rgFlag: "教 练 员", "车牌号码", "业 务 员", "报考车型".
    static const QStringList& groupingCaptions();
    QString groupingCaption() const;
    QHBoxLayout* extraRow() const { return extraRow_; }

Q_SIGNALS:
    void groupingChanged();

private:
    QWidget* createPeriodRow(const QString& dateCaption);
    QLineEdit* textInput(const char* name);
    QComboBox* codeList(const char* name);

    QButtonGroup* period_;
    QWidget* dateLine_;
    OptionalDateEdit *from_, *to_;
    QLineEdit *code_, *name_, *idCard_, *address_, *phone_;
    QButtonGroup* sex_;
    QComboBox *licenceClass_, *coach_, *plate_, *salesman_;
    QButtonGroup* grouping_ = nullptr;
    QHBoxLayout* extraRow_;
};
