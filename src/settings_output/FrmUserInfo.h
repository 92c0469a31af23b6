#pragma once

#include <QDialog>

#include "SchoolProfile.h"

class QLineEdit;
class QPlainTextEdit;
class TdmData;

// 驾校档案: the school's own data - name, address, people, telephones, home page,
// e-mail, backup folder, legal representative and a description. A
// double-click on the home page opens it in the browser, one on the e-mail
// address starts a mail to it.
class TFrmUserInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUserInfo(TdmData& dm, QWidget* parent = nullptr);

    static void run(TdmData& dm, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* mainPage();
    QWidget* otherPage();
    QLineEdit* addLine(QWidget* page, const char* name, const QString& column);
    void display(const SchoolProfile& profile);
    SchoolProfile typed() const;
    void save();
    void openHomePage();
    void startMail();

    TdmData& dm_;
    QLineEdit* name_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* manager_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* mobile_ = nullptr;
    QLineEdit* homePage_ = nullptr;
    QLineEdit* email_ = nullptr;
    QLineEdit* backupFolder_ = nullptr;
    QLineEdit* legalPerson_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
};
