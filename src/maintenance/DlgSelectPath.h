#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

// 选择文件路径: a drive (mounted volume), the folder tree of that drive and the
// path of the folder chosen in it.
class TDlgSelectPath : public QDialog {
    Q_OBJECT
public:
    explicit TDlgSelectPath(const QString& path, QWidget* parent = nullptr);

    // The folder shown under 路径名, trimmed.
    QString selectedPath() const;
    // Shows the dialog: the chosen folder on 确定, the given path unchanged on 取消.
    static QString choose(const QString& path, QWidget* parent);

private:
    void showDrive(int index);
    void showFolder(const QString& folder);

    QComboBox* drives_;
    QTreeView* folders_;
    QFileSystemModel* model_;
    QLabel* path_;
};
