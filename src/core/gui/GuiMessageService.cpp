/*
 * Implements MessageService with Qt dialogs, each parented to whatever window is active at the
 * call. Messages are titled 系统提示, and a cancelled prompt turns into an empty string or no value.
 */
#include "GuiMessageService.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "DatabaseChoiceDialog.h"

namespace {
// Null when no window of the program is active; the dialog then opens as its own top-level window.
QWidget* dialogParent() { return QApplication::activeWindow(); }
const QString kTitle = QStringLiteral("系统提示");
}  // namespace

int GuiMessageService::show(const QString& text, int kind) {
    switch (kind) {
        case Question: {
            QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::NoButton, dialogParent());
            QPushButton* yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
            box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
            // Yes is the default button, so Enter answers yes; closing the box any other way
            // returns No.
            box.setDefaultButton(yes);
            box.exec();
            return box.clickedButton() == yes ? Yes : No;
        }
        case Warning: QMessageBox::warning(dialogParent(), kTitle, text); return 0;
        case Error: QMessageBox::critical(dialogParent(), kTitle, text); return 0;
        // Unknown kinds show as information. All kinds other than a question return 0.
        default: QMessageBox::information(dialogParent(), kTitle, text); return 0;
    }
}

QString GuiMessageService::chooseOpenFile(const QString& title, const QString& startDir, const QString& filter) {
    return QFileDialog::getOpenFileName(dialogParent(), title, startDir, filter);
}

QString GuiMessageService::chooseSaveFile(const QString& title, const QString& suggestedPath, const QString& filter,
                                          QString* chosenFilter) {
    // chosenFilter, when given, receives the filter the user picked; the result is empty on
    // cancel.
    return QFileDialog::getSaveFileName(dialogParent(), title, suggestedPath, filter, chosenFilter);
}

QString GuiMessageService::chooseFolder(const QString& title, const QString& startDir) {
    return QFileDialog::getExistingDirectory(dialogParent(), title, startDir);
}

std::optional<QString> GuiMessageService::askText(const QString& title, const QString& label, bool password) {
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), title, label,
                                               password ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
    // Cancel gives no value, so an accepted empty text is still told apart from a cancel.
    if (!ok) return std::nullopt;
    return text;
}

std::optional<DatabaseLocation> GuiMessageService::chooseDatabase(const QString& title, const QString& startDir,
                                                                  const QString& filter, const QString& serverUri,
                                                                  const QString& serverProblem) {
    DatabaseChoiceDialog dialog(title, startDir, filter, serverUri, serverProblem, dialogParent());
    // No value unless the dialog is accepted.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}
