#pragma once

#include "FlaggedListWindow.h"

struct CommandContext;

// 员工资料管理: the staff file on the list-window frame. Staff who have left
// (离职停用) are listed only with "包含已离职".
class TfrmEmpListMan : public FlaggedListWindow {
    Q_OBJECT
public:
    TfrmEmpListMan(TdmData& dm, QWidget* parent = nullptr);

    // 员工档案 (Action209): shown modally, gone when closed.
    static void run(const CommandContext& context);

protected:
    QString deleteQuestion() const override;
};
