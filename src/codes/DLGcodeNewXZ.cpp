/*
 * Lets the user pick one code name of a given type from a grid, narrow the list by name and
 * mnemonic as they type, or add a new code on the spot. The static pick() builds a picker for a
 * single call, and attach() wires a CodeCombo's pickRequested signal to that call. The instance
 * pick() loads the list, preselects the box's current text and runs the dialog modally. Afterwards
 * it refills the caller's box if a code was added and selects the chosen name there.
 */
#include "DLGcodeNewXZ.h"

#include "CodeCombo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "CodeStore.h"
#include "DataDm.h"
#include "DialogButtons.h"
#include "DataGrid.h"
#include "DispFormPos.h"
#include "DLGaddText.h"
#include "InputLimits.h"
#include "ListControls.h"

TDLGcodeNewXZ::TDLGcodeNewXZ(TdmData& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("TDLGcodeNewXZ"));
    setWindowTitle(QStringLiteral("基础代码选择"));

    edtcode_ = new QLineEdit(this);
    edtcode_->setObjectName(QStringLiteral("edtcode"));
    edtname_ = new QLineEdit(this);
    edtname_->setObjectName(QStringLiteral("edtname"));
    limitToSearchText(edtcode_);
    limitToSearchText(edtname_);
    auto* find = plainButton(this, "BitBtn3", QStringLiteral("查询"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("助 记 码："), this));
    top->addWidget(edtcode_);
    top->addWidget(new QLabel(QStringLiteral("名    称："), this));
    top->addWidget(edtname_);
    top->addWidget(find);

    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->setColumns({GridColumn::forField(QStringLiteral("F_name"), QStringLiteral("名称"), 246),
                       GridColumn::forField(QStringLiteral("F_code"), QStringLiteral("助记码"), 113)});
    grid_->setFooterVisible(false);
    grid_->view()->installEventFilter(this);

    auto* add = plainButton(this, "Button1", QStringLiteral("新增"));
    auto* ok = plainButton(this, "BitBtn1", QStringLiteral("确定"));
    auto* close = plainButton(this, "BitBtn2", QStringLiteral("关闭"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(add);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);
    resize(420, 400);

    connect(find, &QPushButton::clicked, this, &TDLGcodeNewXZ::search);
    // Every keystroke in either box reruns the search, so the grid always matches both texts; the
    // 查询 button runs the same search on demand.
    connect(edtcode_, &QLineEdit::textChanged, this, &TDLGcodeNewXZ::search);
    connect(edtname_, &QLineEdit::textChanged, this, &TDLGcodeNewXZ::search);
    connect(grid_, &DataGrid::rowDoubleClicked, this, &QDialog::accept);
    connect(add, &QPushButton::clicked, this, &TDLGcodeNewXZ::addCode);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

QString TDLGcodeNewXZ::pick(TdmData& dm, QWidget* caller, const QString& typeKey, const QString& caption,
                            QComboBox* listBox) {
    TDLGcodeNewXZ picker(dm, caller);
    picker.setTypeKey(typeKey);
    picker.setWindowTitle(caption);
    return picker.pick(listBox);
}

void TDLGcodeNewXZ::attach(TdmData& dm, CodeCombo* list, const QString& typeKey, const QString& caption) {
    // The lambda captures dm by reference, so the TdmData must outlive the list; the combo is the
    // connection's context, so the link ends when the combo is destroyed.
    QObject::connect(list, &CodeCombo::pickRequested, list, [&dm, list, typeKey, caption](QComboBox* box) {
        pick(dm, list->window(), typeKey, caption, box);
    });
}

QString TDLGcodeNewXZ::pick(QComboBox* listBox) {
    QString output = listBox->currentText();
    added_ = false;
    const SqlStatement list = CodeStore::pickerList(typeKey_);
    grid_->open(dm_, list.sql, list.params);
    // When the box's text is empty or not among the names, the first row becomes current; an empty
    // list leaves no current row.
    if (!grid_->locate(QStringLiteral("F_name"), output) && grid_->rowCount() > 0) grid_->setCurrentRow(0);
    grid_->view()->setFocus();

    DispFormPos(this, 1);
    const bool ok = exec() == QDialog::Accepted;
    // A rejected dialog, or an accepted one with no current row, gives an empty result.
    output = ok && grid_->currentRow() >= 0 ? grid_->value(QStringLiteral("F_name")).toString() : QString();
    if (added_) {
        // Refilling empties the box; what the user had typed stays unless a pick replaces it.
        const QString typed = listBox->currentText();
        setItems(listBox, CodeStore::pickItems(dm_, typeKey_));
        listBox->setCurrentIndex(-1);
        listBox->setEditText(typed);
    }
    // After a rejection the box keeps its selection, so only an accepted pick changes it.
    if (ok) SelectItemByText(output, listBox);
    return output;
}

void TDLGcodeNewXZ::search() {
    const SqlStatement s = CodeStore::search(typeKey_, edtname_->text(), edtcode_->text());
    grid_->open(dm_, s.sql, s.params);
}

void TDLGcodeNewXZ::addCode() {
    TDLGaddText input(this);
    const std::optional<QString> name = input.run();
    if (!name) return;
    const qint64 id = CodeStore::add(dm_, typeKey_, *name);
    // An id of 0 means the insert failed and was already reported; the grid and added_ then stay
    // as they were.
    if (id <= 0) return;
    added_ = true;
    // The new code is shown among all codes of the type, so the search must not hide it.
    for (QLineEdit* box : {edtcode_, edtname_}) {
        // Blocking the signals keeps clear() from firing textChanged and running two searches that
        // the full list below would replace anyway.
        const QSignalBlocker block(box);
        box->clear();
    }
    const SqlStatement s = CodeStore::search(typeKey_, QString(), QString());
    grid_->open(dm_, s.sql, s.params);
    // Located by F_ID rather than by name, so the new row becomes current even when the same name
    // already exists.
    grid_->locate(QStringLiteral("F_ID"), id);
}

bool TDLGcodeNewXZ::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the grid accepts the current row, as a double click does, and the key is
        // consumed there.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
