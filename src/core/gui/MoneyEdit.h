#pragma once

#include <QDoubleSpinBox>
#include <optional>

// A money amount kept to four decimal places and shown in the school's money
// format (for example "￥,0.00"); typing accepts plain digits as well.
class MoneyEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit MoneyEdit(QWidget* parent = nullptr);

    void setDisplayFormat(const QString& format);
    QString displayFormat() const { return format_; }
    // The amount the input shows, currency signs, blanks and thousands separators
    // set aside; nothing when the text is not a number. A text that is no
    // number stays as typed when the focus leaves.
    std::optional<double> amount() const;

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString format_;
};
