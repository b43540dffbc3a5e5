#pragma once
// What the main window's views need of the window that composes them: the program's services,
// the menus, the window's states and enabling facts, the redraw of the views, and the few steps
// that cross from one view to another.
#include <functional>
#include <string>
#include <utility>

#include "windows/main/MainEnabling.h"

namespace dunmor {

class FileDialog;
class Services;
struct MainMenus;

// What the views draw of the document: the edit view's table, its histogram, the histogram's
// title alone (over the bars drawn last), the subpopulation table and the analysis chart.
enum RefreshView : unsigned { kTable = 1, kHistogram = 2, kHistogramTitle = 4, kSubPopTable = 8, kAnalysisChart = 16 };

class ViewHost {
public:
    virtual Services& services() const = 0;
    virtual MainMenus& menus() = 0;
    // The facts of the commands run, and a state entered or left; UpdateEnabling writes the
    // enabling that the states, the sample and the facts give onto every menu entry and button
    // (SetState runs it). A secondary window is opened by disabling the window, not by a state:
    // SecondaryOpen follows the window's enabled flag.
    virtual MainFacts& facts() = 0;
    virtual void SetState(MainState state, bool on) = 0;
    virtual void UpdateEnabling() = 0;
    // The redraw of the views from the document. A handler of the user's action runs as one
    // command (RunCommand, at its connection: AsCommand below); it marks the views its change of
    // the document left out of date (Changed). They are drawn once each, in the order in which
    // they were last marked, when the outermost command ends, or earlier when something must
    // find them drawn: a message box or a secondary window over them, or a view drawn at once.
    // Outside a command, Changed draws them at once. Refresh draws the given views now, after
    // those marked before, for a step that needs them drawn first (a selection set on the table
    // drawn, a chart showing what the next step takes away).
    virtual void RunCommand(const std::function<void()>& handler) = 0;
    virtual void Changed(unsigned views) = 0;
    virtual void Refresh(unsigned views) = 0;
    // Shows the edit view (from the analysis view, or again after a change of the data).
    virtual void EditData() = 0;
    // Leaves the edit view for the analysis view, starts the analysis and proposes the first
    // mode for entry.
    virtual void StartAnalysis() = 0;
    // Disables the window and opens the cumulative-curve window on the class data.
    virtual void OpenCumulative() = 0;
    // The statistics of the last fit in the statistics window.
    virtual void ShowFitStatistics() = 0;
    // Moves the coarse bin by the edit view's spinner step.
    virtual void MoveCoarseBin(int step) = 0;
    // The open and save dialog shared by the file commands.
    virtual FileDialog& fileDialog() = 0;
    // The reset of the document and of both views.
    virtual void Clear() = 0;
    // The question before a changed document is replaced; true when the command may go on.
    virtual bool SaveChangesFirst() = 0;
    // The document as it stands counts as saved, or as never saved (a new composite).
    virtual void KeepAsSaved() = 0;
    virtual void ForgetSaved() = 0;
    // While a composite set-up runs, the window takes no input but the composite list's: the
    // edit view and the menus are held; false gives them back.
    virtual void HoldInput(bool held) = 0;
    // The title and sample name as the edit view's boxes show them.
    virtual std::string ShownTitle() const = 0;
    virtual std::string ShownSample() const = 0;

protected:
    ~ViewHost() = default;
};

// A handler made one command of the host, for a signal of a menu entry or a control.
inline std::function<void()> AsCommand(ViewHost& host, std::function<void()> handler)
{
    return [&host, handler = std::move(handler)] { host.RunCommand(handler); };
}

}  // namespace dunmor
