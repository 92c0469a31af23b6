/*
 * Lets the user pick a database file or type a PostgreSQL address, with two radio buttons choosing
 * which input is live. The constructor checks the server button when a server address is given,
 * otherwise the file button. showChosenKind enables only the chosen input. choice returns the
 * checked kind with its trimmed text, and done refuses 确定 while that text is empty.
 */
#include "DatabaseChoiceDialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogButtons.h"

DatabaseChoiceDialog::DatabaseChoiceDialog(const QString& title, const QString& startDir,
                                           const QString& filter, const QString& serverUri,
                                           const QString& serverProblem, QWidget* parent)
    : QDialog(parent), startDir_(startDir), filter_(filter) {
    setObjectName(QStringLiteral("DatabaseChoiceDialog"));
    setWindowTitle(title);

    rbFile_ = new QRadioButton(QStringLiteral("数据库文件（本机，或一台电脑上的共享文件夹）"), this);
    rbFile_->setObjectName(QStringLiteral("rbFile"));
    edtFile_ = new QLineEdit(this);
    edtFile_->setObjectName(QStringLiteral("edtFile"));
    QPushButton* browse = plainButton(this, "btnBrowse", QStringLiteral("浏览..."));

    rbServer_ = new QRadioButton(QStringLiteral("数据库服务器（多个座席同时使用，PostgreSQL）"), this);
    rbServer_->setObjectName(QStringLiteral("rbServer"));
    edtServer_ = new QLineEdit(serverUri.trimmed(), this);
    edtServer_->setObjectName(QStringLiteral("edtServer"));
    edtServer_->setPlaceholderText(QStringLiteral("postgresql://用户名@服务器地址:5432/数据库名"));
    auto* hint =
        new QLabel(QStringLiteral("密码不写在地址中：请保存在 ~/.pgpass 文件中，或在连接时输入。"), this);
    hint->setWordWrap(true);

    auto* grid = new QGridLayout;
    grid->addWidget(rbFile_, 0, 0, 1, 2);
    grid->addWidget(edtFile_, 1, 0);
    grid->addWidget(browse, 1, 1);
    grid->addWidget(rbServer_, 2, 0, 1, 2);
    grid->addWidget(edtServer_, 3, 0, 1, 2);
    grid->addWidget(hint, 4, 0, 1, 2);
    // The last failure is shown in red only when one is given; otherwise the grid has no row 5.
    if (!serverProblem.isEmpty()) {
        auto* problem = new QLabel(QStringLiteral("上次连接失败：") + serverProblem, this);
        problem->setObjectName(QStringLiteral("lblProblem"));
        problem->setWordWrap(true);
        problem->setStyleSheet(QStringLiteral("color: #b00000;"));
        grid->addWidget(problem, 5, 0, 1, 2);
    }
    grid->setColumnMinimumWidth(0, 460);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(okCancelButtons(this));

    connect(browse, &QPushButton::clicked, this, &DatabaseChoiceDialog::browse);
    // Only the file button's toggle is watched: the two buttons share a parent and exclude each
    // other, so it flips whenever the kind changes.
    connect(rbFile_, &QRadioButton::toggled, this, &DatabaseChoiceDialog::showChosenKind);
    (serverUri.trimmed().isEmpty() ? rbFile_ : rbServer_)->setChecked(true);
    // Needed when the server button is checked at start: the file button was never checked, so its
    // toggled signal does not fire and both inputs would stay enabled.
    showChosenKind();
}

DatabaseLocation DatabaseChoiceDialog::choice() const {
    if (rbServer_->isChecked()) return {DatabaseLocation::Server, edtServer_->text().trimmed()};
    return {DatabaseLocation::File, edtFile_->text().trimmed()};
}

void DatabaseChoiceDialog::done(int result) {
    // 确定 with nothing chosen keeps the dialog open.
    if (result == Accepted && choice().location.isEmpty()) {
        if (rbFile_->isChecked())
            browse();
        else
            edtServer_->setFocus();
        return;
    }
    QDialog::done(result);
}

void DatabaseChoiceDialog::browse() {
    const QString chosen = QFileDialog::getOpenFileName(this, windowTitle(), startDir_, filter_);
    // A cancelled chooser leaves the current text and kind as they were.
    if (chosen.isEmpty()) return;
    edtFile_->setText(chosen);
    // Picking a file also switches the kind to file, which enables the file input through toggled.
    rbFile_->setChecked(true);
}

void DatabaseChoiceDialog::showChosenKind() {
    const bool file = rbFile_->isChecked();
    edtFile_->setEnabled(file);
    edtServer_->setEnabled(!file);
}
