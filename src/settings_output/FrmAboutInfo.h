#pragma once

#include <QDialog>

// 关于我们: the program's picture, title and version, how to reach its maker -
// the web site and the mail address open in the desktop's browser and mail
// program - and the home folder holding this office's data, which opens in the
// desktop's file manager.
class TfrmAboutInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutInfo(const QString& homeDir, QWidget* parent = nullptr);

    static void run(const QString& homeDir, QWidget* parent);
};
