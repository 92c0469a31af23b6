#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "CommandRegistry.h"
#include "FrmOperLogin.h"
#include "GridCursor.h"
#include "PaneHost.h"
#include "TraineeQuery.h"

class DataGrid;
class DetailPanes;
class NavigationPanel;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class SearchBar;
class TdmData;

// The window the office works in all day: the trainee list with its search bar,
// navigation panel and the detail panes of the current trainee, and every
// command of the program in menus, tool bar and pop-up menus; the operator's
// permissions decide which commands are shown. Closing it asks first and may
// offer the automatic backup.
class TFrmMain : public QMainWindow, public PaneHost, public MainWindowLink {
    Q_OBJECT
public:
    explicit TFrmMain(TdmData& dm, QWidget* parent = nullptr);
    ~TFrmMain() override;

    TdmData& dm() override { return dm_; }
    int backupMode() const override { return backupMode_; }
    void setBackupMode(int mode) override { backupMode_ = mode; }

    // The command or menu entry by objectName, nullptr when there is none.
    QAction* command(const QString& name) const override { return commands_.value(name); }
    QMenu* topMenu(const QString& name) const { return menus_.value(name); }
    // Puts the named commands on a menu or bar in order; "-" is a separator.
    void addCommands(QWidget* target, const QStringList& entries) const override;
    static void showSeparatorsBetweenGroups(QWidget* target);

    // Shows the login window; true when an operator logged in. A first login
    // that fails or is cancelled returns false: the program must end.
    bool login(TfrmOperLogin::Mode mode);
    // Shows the commands the current operator may use and hides the rest.
    void SetLimits();

    // The trainee query from the search bar, filters and navigation list.
    void runTraineeQuery();
    DataGrid* traineeGrid() const { return trainees_; }
    DetailPanes* detailPanes() const { return panes_; }
    void focusTraineeGrid() override;
    // The statement the trainee list shows now.
    const SqlStatement& traineeStatement() const { return statement_; }

    // The trainee list as the editors walk and reopen it.
    RecordCursor& traineeCursor() override { return *traineeCursor_; }
    // MainWindowLink, for what the commands open.
    qint64 currentTraineeId() override;
    ReportSource listedTrainees() override;
    bool locateTrainee(const QString& column, const QVariant& value) override;
    bool runIfVisible(const QString& name) override;
    void reloadTrainees() override { runTraineeQuery(); }
    void endProgram() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createCommands();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void createCentre();
    void connectCommands();
    // Lists the statement's trainees; with a search column, narrowing the listed
    // rows to those whose column contains the text when the database is unchanged.
    void openTrainees(const SqlStatement& statement, const QString& narrowColumn = {}, const QString& narrowText = {});
    // The saved trainee's row read again in place of the whole list; false when the list must be read again.
    bool refreshTrainee(const QString& column, const QVariant& value);
    void updateCount();
    void showCustomerTotal();
    void advancedClicked(bool pressed);
    void relogin();
    CommandContext commandContext() { return {dm_, this, *this}; }

    void deleteTrainee();
    void saveTraineeLayout();
    void chooseDatabaseFolder();
    void compactDatabase();
    void startTool(const QStringList& programs, const QString& missing);
    void openReadme();

    TdmData& dm_;
    int backupMode_ = 0;
    bool shownOnce_ = false;
    bool ending_ = false;
    QHash<QString, QAction*> commands_;
    QHash<QString, QMenu*> menus_;
    CommandRegistry registered_;

    SearchBar* search_ = nullptr;
    NavigationPanel* navigation_ = nullptr;
    DataGrid* trainees_ = nullptr;
    std::unique_ptr<GridCursor> traineeCursor_;
    QLabel* count_ = nullptr;
    DetailPanes* panes_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* statusPanels_[5] = {};
    SqlStatement statement_;
    // The search choices and scope of the plain query listed last, so that a
    // search text typed on narrows the rows at hand.
    std::optional<std::pair<TraineeFilter, SqlStatement>> lastQuery_;
    bool advancedActive_ = false;
};
