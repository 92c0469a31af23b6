#pragma once

#include <QDialog>

#include "MessageService.h"

class QLabel;
class QLineEdit;
class QRadioButton;

// The connection-recovery dialog: the school's database is a file (chosen with
// the file chooser; its folder is what the program keeps) or a PostgreSQL
// server named by its address. The password is never typed here.
class DatabaseChoiceDialog : public QDialog {
    Q_OBJECT
public:
    DatabaseChoiceDialog(const QString& title, const QString& startDir, const QString& filter,
                         const QString& serverUri, const QString& serverProblem, QWidget* parent = nullptr);

    DatabaseLocation choice() const;

protected:
    void done(int result) override;

private:
    void browse();
    void showChosenKind();

    QString startDir_, filter_;
    QRadioButton* rbFile_ = nullptr;
    QRadioButton* rbServer_ = nullptr;
    QLineEdit* edtFile_ = nullptr;
    QLineEdit* edtServer_ = nullptr;
};
