/*
 * A folder chooser made of a drive combo over a QFileSystemModel tree of folders, with a label
 * that holds the result. The constructor selects the drive and the existing folder nearest the
 * given path. After that the label follows the drive choice and the tree's current folder. choose
 * runs the dialog modally and returns the given path unchanged on cancel.
 */
#include "DlgSelectPath.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "DispFormPos.h"
#include "OperatorWidgets.h"

namespace {

// The volumes a folder can be chosen on, root first.
QStringList driveRoots() {
    QStringList roots;
    // Mounted volumes are listed first, then QDir::drives adds any root not yet present.
    // Duplicates are skipped by exact text, and the sort makes the combo order alphabetical.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir() &&
            !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    for (const QFileInfo& drive : QDir::drives())
        if (!roots.contains(drive.absoluteFilePath())) roots.append(drive.absoluteFilePath());
    roots.sort();
    return roots;
}

// The root the path lies on: the longest root it starts with.
int driveOf(const QStringList& roots, const QString& path) {
    int best = 0;
    for (int i = 0; i < roots.size(); ++i) {
        const QString root = roots[i].endsWith(u'/') ? roots[i] : roots[i] + u'/';
        // Roots are compared with a trailing slash so /data does not claim /database, and the
        // slash added to path lets a path equal to its root match. Example: roots {/, /data} and
        // path /data/x both match, /data/ is longer, so the result is 1. With no match the result
        // is 0.
        if ((path + u'/').startsWith(root) && root.size() > roots[best].size()) best = i;
    }
    return best;
}

// The folder itself when it exists, else the nearest folder above it that does.
QString existingFolder(const QString& path) {
    QString folder = QDir::cleanPath(QDir(path).absolutePath());
    // Climbs one level at a time. The loop stops at the top, where ".." resolves to the folder
    // itself, even when that is not a directory.
    while (!QFileInfo(folder).isDir() && folder != QDir(folder).absoluteFilePath(QStringLiteral("..")))
        folder = QDir::cleanPath(folder + QStringLiteral("/.."));
    return folder;
}

}  // namespace

TDlgSelectPath::TDlgSelectPath(const QString& path, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDlgSelectPath"));
    setWindowTitle(QStringLiteral("选择文件路径"));

    const QStringList roots = driveRoots();
    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("DriveComboBox1"));
    drives_->addItems(roots);

    model_ = new QFileSystemModel(this);
    // Only folders and drive entries are listed.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path keeps the model from being tied to one drive, so showDrive can switch
    // among drives.
    model_->setRootPath(QString());
    folders_ = new QTreeView(this);
    folders_->setObjectName(QStringLiteral("DirectoryListBox1"));
    folders_->setModel(model_);
    // Only column 0, the name, stays visible.
    for (int column = 1; column < model_->columnCount(); ++column) folders_->hideColumn(column);
    folders_->header()->hide();
    folders_->setMinimumSize(380, 300);

    path_ = new QLabel(this);
    path_->setObjectName(QStringLiteral("lblPath"));
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    path_->setWordWrap(true);

    auto* ok = plainButton(this, "btnOK", QStringLiteral("确定"));
    auto* cancel = plainButton(this, "btnCancel", QStringLiteral("取消"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* driveRow = new QHBoxLayout;
    driveRow->addWidget(new QLabel(QStringLiteral("驱动器:"), this));
    driveRow->addWidget(drives_, 1);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("路径名："), this));
    pathRow->addWidget(path_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(driveRow);
    layout->addWidget(folders_, 1);
    layout->addLayout(pathRow);
    layout->addLayout(buttons);

    // A blank path starts from the home folder, and a missing path starts from its nearest
    // existing parent.
    const QString start = existingFolder(path.trimmed().isEmpty() ? QDir::homePath() : path.trimmed());
    drives_->setCurrentIndex(driveOf(roots, start));
    // showFolder runs after showDrive because showDrive resets the label to the root. If the model
    // has no index for the folder, showFolder returns early and the root stays in the label.
    showDrive(drives_->currentIndex());
    showFolder(start);
    // The tree fills in the background: once the folders above the start have
    // been read, the start folder can be brought into view.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this, start](const QString& loaded) {
        // Both sides carry a trailing slash, so only loaded folders on the start folder's own path
        // scroll it into view.
        if ((start + u'/').startsWith(loaded.endsWith(u'/') ? loaded : loaded + u'/'))
            folders_->scrollTo(model_->index(start), QAbstractItemView::PositionAtCenter);
    });
    // activated fires only on the user's choice, not on the setCurrentIndex above.
    connect(drives_, &QComboBox::activated, this, &TDlgSelectPath::showDrive);
    connect(folders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { path_->setText(model_->filePath(current)); });
}

void TDlgSelectPath::showDrive(int index) {
    const QString root = drives_->itemText(index);
    folders_->setRootIndex(model_->index(root));
    path_->setText(root);
}

void TDlgSelectPath::showFolder(const QString& folder) {
    const QModelIndex index = model_->index(folder);
    if (!index.isValid()) return;
    folders_->setCurrentIndex(index);
    folders_->expand(index);
    folders_->scrollTo(index);
    path_->setText(folder);
}

QString TDlgSelectPath::selectedPath() const { return path_->text().trimmed(); }

QString TDlgSelectPath::choose(const QString& path, QWidget* parent) {
    TDlgSelectPath dialog(path, parent);
    DispFormPos(&dialog, 1);
    // On cancel the caller's path comes back exactly as given, untrimmed.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedPath() : path;
}
