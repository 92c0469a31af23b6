#pragma once

#include <QDialog>

#include "Report.h"

class DataGrid;
class MainWindowLink;
class QCheckBox;
class QPushButton;
class QSpinBox;
class TdmData;
struct CommandContext;

// The due-reminder list: every reminder due from today up to the chosen number
// of days ahead, with its trainee, within the operator's trainee scope; rows due
// today in red. Closing it keeps the start-up tick and the day count in config.ini.
class TfrmAwokeGl : public QDialog {
    Q_OBJECT
public:
    TfrmAwokeGl(TdmData& dm, MainWindowLink& main, QWidget* parent = nullptr);

    // 学员提醒 (Action402): shown modally, gone when closed.
    static void run(const CommandContext& context);
    // When the main window is first shown and the office asked for it: shown
    // without blocking the main window, above it, closing itself at once when
    // nothing is due. The window while it stays open, else nullptr.
    static TfrmAwokeGl* popUpAtStart(const CommandContext& context);

    DataGrid* grid() const { return grid_; }
    // Rebuilds the list for the day count and reopens it.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

public Q_SLOTS:
    void done(int result) override;

private:
    void createMenu();
    void print();
    void design();
    void locateTrainee();

    TdmData& dm_;
    MainWindowLink& main_;
    DataGrid* grid_;
    QSpinBox* days_;
    QCheckBox* popUp_;
    QPushButton* settings_;
    Report report_;
    bool shownOnce_ = false;
};
