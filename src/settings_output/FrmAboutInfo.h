#pragma once

#include <QDialog>

// 关于我们: the program's picture, title and version, and how to reach its
// maker - the web site and the mail address open in the desktop's browser and
// mail program.
class TfrmAboutInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutInfo(QWidget* parent = nullptr);

    static void run(QWidget* parent);
};
