#pragma once

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "DataDm.h"
#include "ModalDriver.h"
#include "TypeText.h"

// A few staff and vehicle files, and the user's way through a staff or
// vehicle input's pick button into its picker.

// Staff: 张伟 and 李强 (left the school) coach in 教练部, 张小伟 sells in 办公室.
// Vehicles: 苏A1234 and 苏B0001 are 捷达, 苏A5678 a 桑塔纳 out of use.
inline bool addStaffAndVehicles(TdmData& dm) {
    return dm.RunSQL(QStringLiteral(
               "insert into EmpList (F_code, F_name, F_sex, F_dept, F_duty, F_SFZcode, F_birthday, F_flag) values "
               "('001', '张伟', '男', '教练部', '教练员', '320101198001011111', '1980-01-01', 0), "
               "('002', '张小伟', '女', '办公室', '业务员', '320101199002022222', '1900-08-14', 0), "
               "('003', '李强', '男', '教练部', '教练员', '110101197503033333', '1975-03-03', 1)")) &&
           dm.RunSQL(QStringLiteral(
               "insert into CarList (F_code, F_name, F_type, F_FDJcode, F_CJcode, F_JSYemp, F_GRdate, F_flag) values "
               "('苏A1234', '捷达', '小型汽车', 'FDJ-001', 'CJ100', '张伟', '2019-05-01', 0), "
               "('苏A5678', '桑塔纳', '小型汽车', 'FDJ-002', 'CJ200', '李强', '1900-08-14', 1), "
               "('苏B0001', '捷达', '大型客车', 'FX9', 'CJ300', '', '2020-06-01', 0)")) &&
           dm.RunSQL(QStringLiteral("insert into t_code (F_type, F_name, F_code) values "
                                    "('carPinPai', '捷达', 'JD'), ('carPinPai', '桑塔纳', 'STN')"));
}

// Clicks the input's trailing pick button, the action "<input>Button", as the user does.
inline void clickPickButton(QLineEdit* input) {
    QVERIFY(input);
    auto* action = input->findChild<QAction*>(input->objectName() + QStringLiteral("Button"));
    QVERIFY2(action && action->isVisible(), qPrintable(input->objectName()));
    for (QToolButton* button : input->findChildren<QToolButton*>())
        if (button->defaultAction() == action) return QTest::mouseClick(button, Qt::LeftButton);
    QFAIL("the pick button is not on the input");
}

// Presses the input's pick button and, in the picker named `picker`, types the
// text into the search box `box` and presses 确定 (or 关闭 when `confirm` is false).
inline void pickThrough(QLineEdit* input, const char* picker, const char* box, const QString& typed,
                        bool confirm = true) {
    whenModal(QLatin1String(picker), [=](QWidget* w) {
        auto* search = w->findChild<QLineEdit*>(QLatin1String(box));
        search->setFocus();
        typeText(search, typed);
        QTest::mouseClick(w->findChild<QAbstractButton*>(confirm ? "BitBtn1" : "BitBtn2"), Qt::LeftButton);
    });
    clickPickButton(input);
}
