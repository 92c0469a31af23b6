#pragma once

#include "TListWindow.h"

class QCheckBox;

// The staff and vehicle lists. Their records are not deleted when a member of
// staff leaves or a vehicle goes out of use but marked (F_flag): marked records
// stay out of the list unless the check box beside the search includes them,
// and are drawn red on grey when shown. The search runs on "查询" only.
class FlaggedListWindow : public TListWindow {
    Q_OBJECT
protected:
    // includeCaption: the check box's text ("包含已离职", "包含已停用").
    FlaggedListWindow(TdmData& dm, ListWindowDescription description, const QString& includeCaption,
                      QWidget* parent);

    SqlStatement memberCondition() const override;

private:
    QCheckBox* includeFlagged_;
};
