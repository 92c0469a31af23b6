#pragma once

#include <QDialog>

class MainWindowLink;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class TdmData;
struct CommandContext;

// 系统备份及恢复: the backup folder and the automatic backup mode, a backup now,
// and putting a backup in place of the database.
class TFrmDataBack : public QDialog {
    Q_OBJECT
public:
    TFrmDataBack(TdmData& dm, MainWindowLink& main, QWidget* parent = nullptr);

    // Action503.
    static void run(const CommandContext& context);

    // The restore password the office is given.
    static QString restorePassword() { return QStringLiteral("739264"); }

private:
    void chooseFolder();
    void backUp();
    void restore();
    void restoreChosenFile();
    void saveSettings();
    QString folder() const;

    TdmData& dm_;
    MainWindowLink& main_;
    QLineEdit* backPath_;
    QButtonGroup* modes_;
    QPushButton* recover_;
};
