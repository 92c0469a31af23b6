#pragma once

#include <QDialog>
#include <array>

#include "DataClearing.h"

class QCheckBox;
class QDateEdit;
class TdmData;
struct CommandContext;

// 数据清理: removes the trainees enrolled on or before a day with their
// records, and empties the chosen tables, after taking a backup.
class TFrmDataClear : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDataClear(TdmData& dm, QWidget* parent = nullptr);

    // Action502.
    static void run(const CommandContext& context);

private:
    void checkAll(bool checked);
    void clearChosen();
    DataClearing::Choice choice() const;
    // The backup taken before anything is removed; its path, or empty (after telling why) when none was made.
    QString backUpFirst();

    TdmData& dm_;
    QDateEdit* date_;
    std::array<QCheckBox*, DataClearing::TableCount> boxes_{};
};
