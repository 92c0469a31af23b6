#pragma once

#include <QWidget>
#include <optional>

class DataGrid;
class QButtonGroup;
class TdmData;
class ValueListPanel;

// The navigation panel left of the trainee list: the shared value list of one
// type (licence classes, coaches, plates or salesmen) with its type box and
// "刷新列表", and the payment-state radio group.
class NavigationPanel : public QWidget {
    Q_OBJECT
public:
    explicit NavigationPanel(TdmData& dm, QWidget* parent = nullptr);

    int type() const;
    // The chosen value; nullopt on the "全部" row.
    std::optional<QString> value() const;
    int paymentState() const;
    DataGrid* list() const;

    // Refills the value list for the current type and falls back to "全部";
    // then asks for the trainee query.
    void fill();

Q_SIGNALS:
    void queryRequested();

private:
    ValueListPanel* values_;
    QButtonGroup* payment_;
};
