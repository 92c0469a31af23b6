#pragma once

#include <QStatusBar>

class QLabel;

// The status bar of the list and statistics windows: the count of what the
// window shows on the left, the product's maker label on the right.
class CountStatusBar : public QStatusBar {
    Q_OBJECT
public:
    // `makerTail`: the blanks that follow the maker label.
    explicit CountStatusBar(QWidget* parent, const QString& makerTail = QStringLiteral("  "));

    void setCount(const QString& text);
    QString count() const;

private:
    QLabel* count_;
};
