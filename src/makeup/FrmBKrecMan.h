#pragma once

#include "TListWindow.h"

struct CommandContext;

// 学员补考管理: every make-up exam with its trainee, on the list-window frame,
// within the operator's trainee scope.
class TfrmBKrecMan : public TListWindow {
    Q_OBJECT
public:
    TfrmBKrecMan(TdmData& dm, QWidget* parent = nullptr);

    // 学员补考 (Action208): shown modally, gone when closed.
    static void run(const CommandContext& context);

protected:
    SqlStatement memberCondition() const override;
    QString deleteQuestion() const override;
};
