#pragma once

#include "TListWindow.h"

class QButtonGroup;
struct CommandContext;

// 学员收款管理: every payment with its trainee, on the list-window frame, with
// the audit state as a filter and the audit command for operators who may
// audit. Audited payments are drawn red and may not be changed or deleted here.
class TfrmSKrecMan : public TListWindow {
    Q_OBJECT
public:
    TfrmSKrecMan(TdmData& dm, QWidget* parent = nullptr);

    // 学员收款 (Action211): shown modally, gone when closed.
    static void run(const CommandContext& context);

protected:
    SqlStatement memberCondition() const override;
    bool mayChange(bool deleting) override;
    QString deleteQuestion() const override;
    void currentRowChanged() override;

private:
    void audit();
    bool isAudited(int row) const;
    QList<int> chosenRows() const;
    void reloadStamps(const QList<int>& rows);

    QButtonGroup* auditState_;
};
