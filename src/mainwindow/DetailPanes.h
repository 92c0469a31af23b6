#pragma once

#include <QWidget>
#include <memory>

#include "GridCursor.h"

class DataGrid;
class QListWidget;
class QTabWidget;
class TdmData;
class PaneHost;

// The records of the current trainee under the trainee list: make-up exams,
// payments and reminders on three tabs, with a selector list and a command bar.
class DetailPanes : public QWidget {
    Q_OBJECT
public:
    enum Tab { MakeUp = 0, Payments = 1, Reminders = 2 };

    DetailPanes(PaneHost& host, QWidget* parent = nullptr);

    int currentTab() const;
    void setCurrentTab(int tab);
    DataGrid* grid(int tab) const { return grids_[tab]; }
    DataGrid* currentGrid() const { return grids_[currentTab()]; }
    // A tab's rows as the record editors walk and reopen them.
    RecordCursor& cursor(int tab) const { return *cursors_[tab]; }
    static QString layoutKey(int tab);

    // Shows the records of the trainee with this link number; no trainee (0) empties them.
    // After an advanced search the make-up exams come by exam date.
    void showTrainee(qint64 mainId, bool byExamDate = false);
    void reopen(int tab);
    void loadLayouts();

private:
    void add();
    void change();
    void openEditor(int tab, int mode);
    void remove();
    void sort();
    void chooseFields();
    void saveLayout();
    void exportToExcel();

    PaneHost& host_;
    TdmData& dm_;
    QListWidget* selector_;
    QTabWidget* tabs_;
    DataGrid* grids_[3];
    std::unique_ptr<GridCursor> cursors_[3];
    qint64 mainId_ = 0;
    bool byExamDate_ = false;
};
