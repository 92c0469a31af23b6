/*
 * Runs a four-step wizard that imports rows from an Excel sheet into the table named by an
 * ImportTarget. The steps are: pick a file, look at a sheet, map the table's fields to sheet
 * headings, and edit a preview. A QStackedWidget holds one page per Step, and showStep() keeps the
 * page, title and buttons in line with step_. next() only moves forward once openWorkbook(),
 * showFields() or buildPreview() has prepared the state the following page reads (book_, sheet_,
 * fields_, the preview model). finish() writes the preview rows through a connection of its own,
 * opened from the database's address.
 */
#include "FrmExcelImport.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "BusyWork.h"
#include "CommandRegistry.h"
#include "DLGeditCurList.h"
#include "DataDm.h"
#include "DesktopOpen.h"
#include "DispFormPos.h"
#include "ImportPreviewModel.h"
#include "ImportWriter.h"
#include "MessageService.h"
#include "OwnConnection.h"
#include "PreviewTable.h"
#include "SheetModel.h"
#include "Workbook.h"

namespace {

// Indexed by Step. The pages are added in this same order, so a Step is both a page index and a
// title index.
const char* const kStepTitles[] = {"数据准备", "源文件", "对应字段", "结果预览"};

QLabel* notes(const QStringList& lines, QWidget* parent) {
    auto* label = new QLabel(lines.join(u'\n'), parent);
    label->setWordWrap(true);
    return label;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // A QDialog makes push buttons auto-default. Turning that off keeps Enter in a line edit from
    // clicking one of these buttons.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TfrmExcelImport::TfrmExcelImport(TdmData& dm, const ImportTarget& target, QWidget* parent)
    : QDialog(parent), dm_(dm), target_(target) {
    setObjectName(QStringLiteral("TfrmExcelImport"));
    setWindowTitle(QStringLiteral("Excel 数据导入"));
    resize(960, 640);

    lblStep_ = new QLabel(this);
    lblStep_->setObjectName(QStringLiteral("lblStep"));
    QFont title = lblStep_->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.3);
    lblStep_->setFont(title);

    pages_ = new QStackedWidget(this);
    pages_->addWidget(preparationPage());
    pages_->addWidget(sourcePage());
    pages_->addWidget(fieldsPage());
    pages_->addWidget(previewPage());

    btnPrior_ = button(QStringLiteral("上一步"), "btnPrior", this);
    btnNext_ = button(QStringLiteral("下一步"), "btnNext", this);
    auto* cancel = button(QStringLiteral("取  消"), "btnCancel", this);
    connect(btnPrior_, &QPushButton::clicked, this, &TfrmExcelImport::back);
    connect(btnNext_, &QPushButton::clicked, this, &TfrmExcelImport::next);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPrior_);
    buttons->addWidget(btnNext_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStep_);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    // Starts on the first page and sets the title and button states that showStep controls.
    showStep(Preparation);
}

TfrmExcelImport::~TfrmExcelImport() = default;

void TfrmExcelImport::run(const CommandContext& context, ImportTarget::Kind kind) {
    TfrmExcelImport window(context.dm, ImportTarget::of(kind), context.parent);
    DispFormPos(&window, 1);
    window.exec();
}

QWidget* TfrmExcelImport::preparationPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsPrepare"));
    // The sample template's path is resolved against the data module's home folder. The field is
    // read-only, so only the open button acts on it.
    edtSample_ = new QLineEdit(dm_.home().filePath(target_.sampleFile), page);
    edtSample_->setObjectName(QStringLiteral("edtSample"));
    edtSample_->setReadOnly(true);
    auto* openSample = button(QStringLiteral("打开"), "btnOpenSample", page);
    connect(openSample, &QPushButton::clicked, this, &TfrmExcelImport::openSample);
    edtFileName_ = new QLineEdit(page);
    edtFileName_->setObjectName(QStringLiteral("edtFileName"));
    auto* chooser = button(QStringLiteral("打开"), "btnOpenFile", page);
    connect(chooser, &QPushButton::clicked, this, &TfrmExcelImport::chooseFile);

    auto* sampleRow = new QHBoxLayout;
    sampleRow->addWidget(edtSample_, 1);
    sampleRow->addWidget(openSample);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edtFileName_, 1);
    fileRow->addWidget(chooser);
    auto* layout = new QVBoxLayout(page);
    layout->addSpacing(20);
    layout->addWidget(new QLabel(QStringLiteral("欢迎使用Velmor数据导入向导"), page));
    layout->addSpacing(20);
    layout->addWidget(new QLabel(QStringLiteral("您可以参考以下模版来制做导入源文件"), page));
    layout->addLayout(sampleRow);
    layout->addSpacing(20);
    layout->addWidget(new QLabel(QStringLiteral("请选择要导入的Excel源文件"), page));
    layout->addLayout(fileRow);
    layout->addStretch();
    return page;
}

QWidget* TfrmExcelImport::sourcePage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsSource"));
    cbbSheet_ = new QComboBox(page);
    cbbSheet_->setObjectName(QStringLiteral("cbbSheet"));
    cbbSheet_->setMinimumWidth(200);
    // activated fires only on a user choice, not on the setCurrentIndex call in openWorkbook, so
    // the first sheet is not read twice.
    connect(cbbSheet_, &QComboBox::activated, this, &TfrmExcelImport::readSheet);
    sheetModel_ = new SheetModel(this);
    gridSheet_ = new QTableView(page);
    gridSheet_->setObjectName(QStringLiteral("gridSheet"));
    gridSheet_->setModel(sheetModel_);
    gridSheet_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridSheet_->horizontalHeader()->setDefaultSectionSize(75);
    gridSheet_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at the font height plus 6 pixels.
    gridSheet_->verticalHeader()->setDefaultSectionSize(gridSheet_->fontMetrics().height() + 6);

    auto* sheetRow = new QHBoxLayout;
    sheetRow->addWidget(new QLabel(QStringLiteral("请选择一个表名："), page));
    sheetRow->addWidget(cbbSheet_);
    sheetRow->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(sheetRow);
    layout->addWidget(gridSheet_, 1);
    layout->addWidget(new QLabel(QStringLiteral("以上是要导入的数据，请检查是否有误！"), page));
    return page;
}

QWidget* TfrmExcelImport::fieldsPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsFields"));
    gridMapping_ = new QTableWidget(page);
    gridMapping_->setObjectName(QStringLiteral("gridMapping"));
    gridMapping_->setColumnCount(2);
    gridMapping_->setHorizontalHeaderLabels({QStringLiteral("源字段名"), QStringLiteral("对应的Excel字段")});
    gridMapping_->setColumnWidth(0, 160);
    gridMapping_->horizontalHeader()->setStretchLastSection(true);
    gridMapping_->setSelectionMode(QAbstractItemView::SingleSelection);
    gridMapping_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    auto* explanation = new QGroupBox(QStringLiteral("说明"), page);
    lblMissing_ = new QLabel(explanation);
    lblMissing_->setObjectName(QStringLiteral("lblMissing"));
    lblMissing_->setWordWrap(true);
    auto* text = new QVBoxLayout(explanation);
    text->addWidget(notes({QStringLiteral("源字段名：系统中显示的字段名称；"),
                           QStringLiteral("对应的Excel字段：Excel表第一行中的标题。"), QString(),
                           QStringLiteral("请从对应的Excel字段列表中选择相对应的项目来，"),
                           QStringLiteral("匹配源字段；若没有对应的源字段，请把该源字段"),
                           QStringLiteral("清为空白即可。")},
                          explanation));
    text->addSpacing(12);
    text->addWidget(lblMissing_);
    text->addStretch();

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(gridMapping_, 3);
    layout->addWidget(explanation, 2);
    return page;
}

QWidget* TfrmExcelImport::previewPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsPreview"));
    previewModel_ = new ImportPreviewModel(this);
    gridPreview_ = new PreviewTable(page);
    gridPreview_->setObjectName(QStringLiteral("gridPreview"));
    gridPreview_->setModel(previewModel_);
    connect(previewModel_, &QAbstractItemModel::modelReset, gridPreview_,
            [this] { gridPreview_->setColumnWidth(0, 150); });

    auto* bulk = new QAction(QStringLiteral("批量修改当前所选列"), gridPreview_);
    bulk->setObjectName(QStringLiteral("actBulkChange"));
    connect(bulk, &QAction::triggered, this, &TfrmExcelImport::changePickedRows);
    auto* remove = new QAction(QStringLiteral("删除当前指定所选行"), gridPreview_);
    remove->setObjectName(QStringLiteral("actDeleteRows"));
    connect(remove, &QAction::triggered, this, &TfrmExcelImport::deletePickedRows);
    gridPreview_->addAction(bulk);
    gridPreview_->addAction(remove);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(gridPreview_, 1);
    layout->addWidget(notes(
        {QStringLiteral("以上表格处于预览状态，未正式导入数据库中，"),
         QStringLiteral("你可以在些表格中将各项补充完整。红色的行与资料表中已有的或表中别的行编号重复，须修改或删除后才能导入。"),
         QStringLiteral("要批量修改时，请先把鼠标移动在左边的固定列上，当鼠标变为黑箭头时，再配合CTRL或SHIFT键"),
         QStringLiteral("来选择要修改的行，然后右键点击要修改的某列，在弹出的对话框中输入要修改的值即可。"),
         QStringLiteral("对于不需要导入的行（系统中不允许导入空行，如果出现空行，可以选中空行），然后删除。")},
        page));
    return page;
}

void TfrmExcelImport::showStep(Step step) {
    step_ = step;
    pages_->setCurrentIndex(step);
    // For example, Fields (2) shows "第3步：对应字段".
    lblStep_->setText(QStringLiteral("第%1步：%2").arg(int(step) + 1).arg(QString::fromUtf8(kStepTitles[step])));
    btnPrior_->setEnabled(step != Preparation);
    btnNext_->setText(step == Preview ? QStringLiteral("完成") : QStringLiteral("下一步"));
}

void TfrmExcelImport::next() {
    switch (step_) {
        case Preparation:
            if (openWorkbook()) showStep(Source);
            break;
        case Source:
            // The mapping grid is rebuilt from the database each time this step is entered, so
            // picks made before going back are replaced.
            showFields();
            showStep(Fields);
            break;
        case Fields:
            if (buildPreview()) showStep(Preview);
            break;
        case Preview:
            finish();
            break;
    }
}

void TfrmExcelImport::back() {
    // Only the page changes. The workbook, mapping and preview stay as they were.
    if (step_ != Preparation) showStep(Step(step_ - 1));
}

void TfrmExcelImport::openSample() {
    const QString path = edtSample_->text();
    if (!QFileInfo(path).isFile()) {
        ShowMess(QStringLiteral("例子Excel文件不存在，请检查！"), MessageService::Information);
        return;
    }
    openOnDesktop(path);
}

void TfrmExcelImport::chooseFile() {
    const QString current = edtFileName_->text().trimmed();
    const QString chosen = messageService().chooseOpenFile(
        QStringLiteral("请选择excel源文件"), current.isEmpty() ? dm_.home().dir() : QFileInfo(current).absolutePath(),
        QStringLiteral("Excel文件(*.xls *.xlsx)"));
    if (!chosen.isEmpty()) edtFileName_->setText(chosen);
}

bool TfrmExcelImport::openWorkbook() {
    const QString path = edtFileName_->text().trimmed();
    QString error;
    std::unique_ptr<Workbook> book;
    std::optional<Sheet> first;
    // An empty or non-file path skips reading, so error stays empty and only the prompt is shown.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        runBusy(this, QStringLiteral("正在读取Excel文件，请稍候..."), [&] {
            book = Workbook::open(path, &error);
            if (book) first = book->readSheet(0, &error);
            return bool(first);
        });
    }
    // On failure the earlier workbook, sheet list and sheet are kept unchanged.
    if (!first) {
        ShowMess(QStringLiteral("请选择要导入的excel源文件！") + (error.isEmpty() ? QString() : u'\n' + error),
                 MessageService::Information);
        return false;
    }
    book_ = std::move(book);
    cbbSheet_->clear();
    cbbSheet_->addItems(book_->sheetNames());
    cbbSheet_->setCurrentIndex(0);
    // sheet_ is filled before the model is pointed at it, because the model reads the sheet
    // through that pointer.
    sheet_ = std::move(first);
    sheetModel_->setSheet(&*sheet_);
    return true;
}

void TfrmExcelImport::readSheet(int index) {
    QString error;
    std::optional<Sheet> sheet;
    runBusy(this, QStringLiteral("正在读取工作表，请稍候..."), [&] {
        sheet = book_->readSheet(index, &error);
        return bool(sheet);
    });
    // The model is cleared before sheet_ is replaced, so it never points at a sheet that has been
    // destroyed.
    sheetModel_->setSheet(nullptr);
    sheet_ = std::move(sheet);
    // A failed read leaves sheet_ empty. The grid shows nothing, and the later steps work against
    // an empty sheet, which has no headings.
    if (!sheet_) {
        ShowMess(error, MessageService::Error);
        return;
    }
    sheetModel_->setSheet(&*sheet_);
}

void TfrmExcelImport::showFields() {
    if (!ImportMapping::read(dm_.database(), target_.table, &fields_))
        ShowMess(TdmData::openFailedText(), MessageService::Error);
    const Sheet empty;
    const Sheet& sheet = sheet_ ? *sheet_ : empty;
    // Headings the sheet lacks are blanked in fields_, and their names are listed for the user.
    const QStringList missing = ImportMapping::clearMissingHeadings(fields_, sheet);
    lblMissing_->setText(missing.isEmpty() ? QString()
                                           : QStringLiteral("Excel表中没有以下列，对应的字段已清为空白：\n") +
                                                 missing.join(QStringLiteral("、")));
    gridMapping_->clearContents();
    gridMapping_->setRowCount(int(fields_.size()));
    for (int r = 0; r < fields_.size(); ++r) {
        auto* caption = new QTableWidgetItem(fields_[r].caption);
        caption->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        gridMapping_->setItem(r, 0, caption);
        auto* heading = new QComboBox(gridMapping_);
        heading->setObjectName(QStringLiteral("cbbField_") + fields_[r].column);
        heading->addItem(QString());
        heading->addItems(sheet.headings);
        // Item 0 is blank, so a found column c selects item c + 1: a heading in column 2 selects
        // item 3. A column of -1 (heading not found) gives 0, the blank item.
        heading->setCurrentIndex(std::max(0, sheet.columnOf(fields_[r].heading) + 1));
        gridMapping_->setCellWidget(r, 1, heading);
    }
}

QList<MappedField> TfrmExcelImport::chosenFields() const {
    QList<MappedField> fields = fields_;
    for (int r = 0; r < fields.size(); ++r)
        if (auto* heading = qobject_cast<QComboBox*>(gridMapping_->cellWidget(r, 1)))
            fields[r].heading = heading->currentText();
    return fields;
}

bool TfrmExcelImport::buildPreview() {
    QString error;
    std::optional<ImportPreview> preview = ImportPreview::prepare(dm_.database(), target_, chosenFields(), &error);
    if (!preview) {
        ShowMess(error, MessageService::Error);
        return false;
    }
    const Sheet empty;
    const Sheet& sheet = sheet_ ? *sheet_ : empty;
    std::optional<BadCell> bad;
    // The busy indicator counts the sheet's rows. fill returns the first bad cell it finds, if
    // any.
    runBusy(this, QStringLiteral("正在生成预览，请稍候..."), int(sheet.rows.size()), [&](const BusyProgress& progress) {
        bad = preview->fill(sheet, progress);
        return !bad;
    });
    // A preview cut short at a bad cell is not offered for writing: 完成 would import part of the sheet.
    if (bad) {
        ShowMess(bad->message(), MessageService::Error);
        return false;
    }
    // Only a complete preview reaches the model. After a failure the earlier preview, if any,
    // stays and the wizard remains on Fields.
    previewModel_->setPreview(std::move(preview));
    return true;
}

void TfrmExcelImport::finish() {
    // Rows marked red for duplicate codes or ID numbers block the whole import until they are
    // edited or removed.
    if (const int held = previewModel_->problemRows()) {
        ShowMess(QStringLiteral("有%1行的编号或身份证号重复（红色标出），请修改或删除这些行后再导入！").arg(held),
                 MessageService::Warning);
        return;
    }
    const ImportPreview& preview = *previewModel_->preview();
    ImportOutcome outcome;
    // The address is copied before the busy work starts, and the write uses its own connection
    // made from that address.
    const DatabaseAddress address = dm_.address();
    runBusy(this, QStringLiteral("正在导入，请稍候..."), preview.rowCount(), [&](const BusyProgress& progress) {
        QString error;
        const bool opened = withOwnConnection(
            address,
            [&](QSqlDatabase& db) {
                outcome = ImportWriter::write(db, target_, preview, progress);
                return true;
            },
            &error);
        // When the connection cannot be opened, its error is the one reported, and outcome.ok
        // stays as ImportOutcome left it.
        if (!opened) outcome.error = error;
        return outcome.ok;
    });
    if (!outcome.ok) {
        QStringList detail{outcome.error};
        // At most the first ten duplicates are listed under the error.
        detail += outcome.duplicates.mid(0, 10);
        ShowMess(QStringLiteral("导入失败，请联系管理人员.....\n") + detail.join(u'\n'), MessageService::Error);
        return;
    }
    ShowMess(QStringLiteral("导入非常成功，请检查资料表核对！"), MessageService::Information);
    // The dialog closes only after a successful write; on failure it stays on the preview for
    // corrections.
    accept();
}

void TfrmExcelImport::changePickedRows() {
    const QList<int> rows = gridPreview_->pickedRows();
    if (rows.isEmpty()) {
        ShowMess(QStringLiteral("请选中要更新的行，前面的固定行显示为箭头，\r表示选中行！"), MessageService::Information);
        return;
    }
    const int column = gridPreview_->currentIndex().column();
    // A negative result means the current column maps to no field, such as the fixed first column.
    if (ImportPreviewModel::fieldOf(column) < 0) {
        ShowMess(QStringLiteral("请右键点击要修改的列！"), MessageService::Information);
        return;
    }
    TDLGeditCurList dialog(this);
    const std::optional<QString> value = dialog.run();
    // A cancelled or empty entry changes nothing, so a column cannot be cleared this way.
    if (!value || value->isEmpty()) return;
    previewModel_->setColumn(rows, column, *value);
}

void TfrmExcelImport::deletePickedRows() {
    const QList<int> rows = gridPreview_->pickedRows();
    if (rows.isEmpty()) {
        const int current = gridPreview_->currentIndex().row();
        // With no picked rows, the current row is the fallback; when there is none, nothing
        // happens.
        if (current < 0) return;
        if (ShowMess(QStringLiteral("真的要删除当前行吗？"), MessageService::Question) == MessageService::Yes)
            previewModel_->removeRows({current});
        return;
    }
    if (ShowMess(QStringLiteral("真的要删除当前选中的多行数据吗？"), MessageService::Question) != MessageService::No)
        previewModel_->removeRows(rows);
}
