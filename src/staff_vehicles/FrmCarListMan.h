#pragma once

#include "FlaggedListWindow.h"

struct CommandContext;

// 车辆档案管理: the vehicle file on the list-window frame. Vehicles out of use
// (停用) are listed only with "包含已停用".
class TfrmCarListMan : public FlaggedListWindow {
    Q_OBJECT
public:
    TfrmCarListMan(TdmData& dm, QWidget* parent = nullptr);

    // 车辆档案 (Action210): shown modally, gone when closed.
    static void run(const CommandContext& context);

protected:
    QString deleteQuestion() const override;
};
