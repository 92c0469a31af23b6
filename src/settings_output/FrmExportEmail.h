#pragma once

#include <QDialog>
#include <functional>

#include "ContactExport.h"

class QButtonGroup;
class QLineEdit;
class QProgressBar;
class TdmData;

// 导出学员联系方式 / 导出学员身份证号: writes the trainees' names with their
// telephones or ID numbers to a text file in the program home and opens it -
// the trainees now listed in the main window, or every trainee the operator
// may see. The window stays open for another export.
class TfrmExportEmail : public QDialog {
    Q_OBJECT
public:
    using ListedTrainees = std::function<ReportSource()>;

    TfrmExportEmail(TdmData& dm, ContactExport::Mode mode, ListedTrainees listed, QWidget* parent = nullptr);

    static void run(TdmData& dm, ContactExport::Mode mode, ListedTrainees listed, QWidget* parent);

private:
    void exportFile();
    ReportSource rows();
    void showProgress(int row);

    TdmData& dm_;
    ContactExport::Mode mode_;
    ListedTrainees listed_;
    QLineEdit* fileName_;
    QButtonGroup* range_;
    QProgressBar* progress_;
};
