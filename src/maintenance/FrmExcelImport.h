#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "ImportMapping.h"
#include "ImportTarget.h"
#include "Sheet.h"

class ImportPreviewModel;
class PreviewTable;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTableWidget;
class SheetModel;
class TdmData;
class Workbook;
struct CommandContext;

// "Excel 数据导入": the four steps that bring a workbook's rows into the trainee,
// staff or vehicle table - choose the workbook, look at a sheet, match the
// fields to the sheet's headings, correct the rows in a preview - and the write
// of all rows at once. Nothing reaches the database before 完成.
class TfrmExcelImport : public QDialog {
    Q_OBJECT
public:
    enum Step { Preparation, Source, Fields, Preview };

    TfrmExcelImport(TdmData& dm, const ImportTarget& target, QWidget* parent = nullptr);
    ~TfrmExcelImport() override;

    static void run(const CommandContext& context, ImportTarget::Kind kind);

    Step step() const { return step_; }

private:
    QWidget* preparationPage();
    QWidget* sourcePage();
    QWidget* fieldsPage();
    QWidget* previewPage();

    void showStep(Step step);
    void next();
    void back();
    void openSample();
    void chooseFile();
    bool openWorkbook();
    void readSheet(int index);
    void showFields();
    // The map as the user left it in the grid.
    QList<MappedField> chosenFields() const;
    bool buildPreview();
    void finish();
    void changePickedRows();
    void deletePickedRows();

    TdmData& dm_;
    const ImportTarget& target_;
    Step step_ = Preparation;
    std::unique_ptr<Workbook> book_;
    std::optional<Sheet> sheet_;
    QList<MappedField> fields_;

    QLabel* lblStep_;
    QStackedWidget* pages_;
    QPushButton* btnPrior_;
    QPushButton* btnNext_;
    QLineEdit* edtSample_;
    QLineEdit* edtFileName_;
    QComboBox* cbbSheet_;
    QTableView* gridSheet_;
    SheetModel* sheetModel_;
    QTableWidget* gridMapping_;
    QLabel* lblMissing_;
    PreviewTable* gridPreview_;
    ImportPreviewModel* previewModel_;
};
