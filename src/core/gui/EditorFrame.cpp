/*
 * Provides a shared frame for record editor dialogs: a bottom bar with 连续新增, four navigation
 * buttons, 确定 and 取消, plus Ctrl+S, which presses 确定 while it is enabled. prepare sets add or edit
 * mode and fills the lists, then loads the current record or clears the inputs. save checks the
 * inputs and writes them in one transaction. It then shows that the save succeeded and either
 * clears the inputs for another new record or closes the dialog. Navigation works only in edit
 * mode and reloads the inputs after a successful move.
 */
#include "EditorFrame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include "DataDm.h"
#include "DispFormPos.h"
#include "EnterNavigation.h"
#include "MessageService.h"
#include "Transaction.h"

EditorFrame::EditorFrame(TdmData& dm, RecordCursor* records, const QString& caption, QWidget* parent)
    : QDialog(parent), dm_(dm), records_(records), caption_(caption) {
    setWindowTitle(caption);
    buttonBar_ = new QWidget(this);
    auto* bar = new QHBoxLayout(buttonBar_);
    bar->setContentsMargins(0, 0, 0, 0);
    continuous_ = new QCheckBox(QStringLiteral("连续新增"), buttonBar_);
    continuous_->setObjectName(QStringLiteral("CheckBox1"));
    navigator_ = new QWidget(buttonBar_);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    auto* navigator = new QHBoxLayout(navigator_);
    navigator->setContentsMargins(0, 0, 0, 0);
    using Move = RecordCursor::Move;
    const struct {
        const char* name;
        const char* arrow;
        Move to;
    } moves[] = {{"nbFirst", "|◀", Move::First}, {"nbPrior", "◀", Move::Prior},
                 {"nbNext", "▶", Move::Next},    {"nbLast", "▶|", Move::Last}};
    for (const auto& m : moves) {
        auto* b = new QToolButton(navigator_);
        b->setObjectName(QLatin1String(m.name));
        b->setText(QString::fromUtf8(m.arrow));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, to = m.to] { navigate(to); });
        navigator->addWidget(b);
    }
    ok_ = new QPushButton(QStringLiteral("确定"), buttonBar_);
    ok_->setObjectName(QStringLiteral("Button1"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), buttonBar_);
    cancel->setObjectName(QStringLiteral("Button2"));
    // Neither button is auto-default, so Enter in an input does not press them.
    for (QPushButton* b : {ok_, cancel}) b->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &EditorFrame::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(continuous_);
    bar->addWidget(navigator_);
    bar->addStretch();
    bar->addWidget(ok_);
    bar->addWidget(cancel);

    auto* ctrlS = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(ctrlS, &QShortcut::activated, this, [this] {
        if (ok_->isEnabled()) ok_->click();
    });
}

void EditorFrame::setEditing(bool editing) {
    editing_ = editing;
    setWindowTitle(caption_ + (editing ? QStringLiteral(" - 修改") : QStringLiteral(" - 新增")));
    navigator_->setVisible(editing);
    continuous_->setVisible(!editing && continuousOffered_);
}

void EditorFrame::prepare(Mode mode) {
    setEditing(mode == Edit);
    // The lists are filled first, so loadCurrent and resetInputs find them ready.
    fillLists();
    if (mode == Edit)
        loadCurrent();
    else
        resetInputs();
}

int EditorFrame::runModal() {
    DispFormPos(this, 1);
    return exec();
}

bool EditorFrame::save() {
    if (!check()) return false;
    {
        QSqlDatabase db = dm_.database();
        // The inner block ends the transaction and the connection handle before the saved message
        // and the reset or close.
        Transaction transaction(db);
        // Any failure (no transaction, a failed write or a failed commit) gives the same message
        // and keeps the dialog open.
        if (!transaction.active() || !write(db) || !transaction.commit()) {
            ShowMess(QStringLiteral("保存失败，请检测数据库连接！"), MessageService::Error);
            return false;
        }
    }
    showSaved();
    // Continuous adding keeps the dialog open for the next record. Editing, or adding with the box
    // unticked, closes it as accepted.
    if (!editing_ && continuousOffered_ && continuous_->isChecked()) {
        resetInputs();
        firstInput()->setFocus();
    } else {
        accept();
    }
    return true;
}

void EditorFrame::navigate(RecordCursor::Move to) {
    // A failed move, or any move while adding or without a cursor, leaves the inputs as they are.
    if (!editing_ || !records_ || !records_->move(to)) return;
    loadCurrent();
}

void EditorFrame::showEvent(QShowEvent* event) {
    // Every input exists by the first showing; Enter then walks them all.
    if (!enterInstalled_) {
        enterInstalled_ = true;
        enterMovesFocus(this);
    }
    QDialog::showEvent(event);
}
