#pragma once

#include "CommandRegistry.h"
#include "DispFormPos.h"
#include "GridCommandWindow.h"
#include "StatisticsWindowDescription.h"

class StatisticsFilterPanel;

// The statistics frame: 查询 with the navigation and output commands and
// their keys, the shared inputs, the grid with its stored layout, title sort
// and pop-up menu, and "记录条数/" in the status bar. A member gives its
// description and, where it has them, its own inputs and text objects; the
// counting itself is the counting function's.
class TStatisticsWindow : public GridCommandWindow {
    Q_OBJECT
public:
    TStatisticsWindow(TdmData& dm, StatisticsWindowDescription description, QWidget* parent = nullptr);
    ~TStatisticsWindow() override;

    // The inputs as 查询 counts them.
    StatisticsFilter filter() const;
    // 查询: counts with the inputs and shows the rows and their number.
    void query();

protected:
    StatisticsFilterPanel* inputs() const { return inputs_; }
    // The member's own inputs into the filter.
    virtual void fillFilter(StatisticsFilter& /*filter*/) const {}
    // The member's text objects of the report, besides "MemoDate".
    virtual ReportCommands::TextObjects reportTexts() const { return {}; }
    // After the grid was filled or emptied.
    virtual void resultChanged() {}
    // Titles the columns by the choices made: the group column by the grouping.
    virtual void showChoiceTitles();
    // Empties the grid: a choice changed what the rows would mean.
    void closeResult();

    void print() override;
    void opened() override;

private:
    const StatisticsWindowDescription d_;
    StatisticsFilterPanel* inputs_;
    // The period of the rows shown, which the report names.
    Period shownPeriod_;
};

// A statistics window as its main-window command opens it: placed as the
// list windows are, modal, gone when closed.
template <class Window>
void runStatisticsWindow(const CommandContext& context) {
    Window window(context.dm, context.parent);
    DispFormPos(&window, 0);
    window.exec();
}
