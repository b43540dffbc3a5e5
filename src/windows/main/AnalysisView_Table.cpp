// The subpopulation table of the analysis view: its refresh (SubPops), the entry of a
// parameter through txtSub, the clicks on the table and the chart popup's Add and Delete.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "analysis/Optimize.h"
#include "analysis/SubPops.h"
#include "windows/main/AnalysisMakers.h"
#include "platform/DataGrid.h"
#include "windows/main/AnalysisView.h"
#include "windows/main/MainMenus.h"
#include "windows/main/ViewHost.h"
#include "platform/Services.h"
#include "sample/SampleDoc.h"

namespace dunmor {

using namespace analysis_view;

namespace {

void Show(Dialogs& dialogs, const SubNotice& n)
{
    dialogs.Message(n.text, n.title, n.icon, MsgButtons::OK);
}

// Sets the start and end of the selection to the same cell; txtSub_KeyPress later takes its start
// row and column as the place for the next entry.
void SelectCell(DataGrid& g, int row, int col)
{
    g.SetSelStartRow(row);
    g.SetSelEndRow(row);
    g.SetSelStartCol(col);
    g.SetSelEndCol(col);
}

// Writes one refresh of the table and its enabling onto the view.
void ApplyTable(AnalysisView& w, ViewHost& host, const SubPopsResult& r)
{
    // An empty heading from the result leaves the previous heading in place.
    if (!r.table.label4.empty()) w.tableHeading->setText(Q(r.table.label4));
    DataGrid& g = *w.gridSubs;
    g.SetColWidth(0, r.table.col0Width);
    for (int c = 0; c < kSubCols; ++c) g.SetFixedAlignment(c, r.table.headerAlignment);
    // Every one of the kSubRows by kSubCols cells is rewritten, so no value from an earlier model
    // or fit stays in the table.
    for (int row = 0; row < kSubRows; ++row) {
        g.SetRow(row);
        for (int c = 0; c < kSubCols; ++c) {
            g.SetCol(c);
            g.SetCellText(Q(r.table.cells[row][c]));
        }
    }
    // Column 0 keeps its own alignment; only columns 1 and up take the body alignment.
    for (int c = 1; c < kSubCols; ++c) g.SetColAlignment(c, r.table.bodyAlignment);

    // The curve buttons follow the subpopulations; the parameters can be saved from now on.
    if (r.enabling.saveAsParameters) host.facts().parametersMade = true;
    // Runs after parametersMade is set, so the save command's enabling reflects it in the same
    // refresh.
    host.UpdateEnabling();
}

}  // namespace

void AnalysisView::SubPops()
{
    try {
        const SubPopsResult r = dunmor::SubPops(doc);
        // The chooser learns whether it can be opened before the table is written; if SubPops
        // throws, the table and chooser keep their previous state and the failure is reported.
        optimize_->SetChoosable(r.enabling.popButton);
        ApplyTable(*this, host_, r);
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "SubPops", e, 2);
    }
}

void AnalysisView::FinishEntry(const EntryResult& r)
{
    // NoRefit and Failed end the command here and refresh the enabling; Failed also clears the
    // window's cursor. Refit focuses the grid and hands on to Fit.
    switch (r.status) {
    case EntryStatus::Ignored:
        return;
    case EntryStatus::NoRefit:
        if (r.notice) Show(host_.services().dialogs(), *r.notice);
        host_.facts().commandUnderWay = false;
        host_.UpdateEnabling();
        return;
    case EntryStatus::Failed:
        if (r.notice) Show(host_.services().dialogs(), *r.notice);
        frCalc->window()->unsetCursor();
        host_.facts().commandUnderWay = false;
        host_.UpdateEnabling();
        return;
    case EntryStatus::Refit:
        if (r.notice) Show(host_.services().dialogs(), *r.notice);
        // Marks the table as changed only when the entry refreshed it, for example after a
        // deletion.
        if (r.tableRefreshed) host_.Changed(kSubPopTable);
        gridSubs->SetFocus();
        Fit();
        return;
    }
}

void AnalysisView::txtSub_KeyPress(int& keyAscii)
{
    // Only Enter (13) applies the entry; zeroing keyAscii consumes the key.
    if (keyAscii != 13) return;
    keyAscii = 0;
    // The flags are set before ApplyEntry, so the enabling shows a command under way while it
    // runs.
    host_.facts().commandUnderWay = true;
    host_.facts().changeToSave = true;
    host_.UpdateEnabling();
    const EntryResult r = ApplyEntry(doc, gridSubs->SelStartRow(), gridSubs->SelStartCol(), S(txtSub->text()));
    FinishEntry(r);
}

void AnalysisView::gridSubs_Click()
{
    // Fills the entry box only when GridClickTakesEntry allows it. The text is selected whole, so
    // typing replaces it.
    if (!GridClickTakesEntry(!optimize_->frPops->isHidden(), txtSub->isEnabled())) return;
    txtSub->setFocus();
    txtSub->setText(gridSubs->CellText());
    txtSub->setSelection(0, static_cast<int>(txtSub->text().size()));
}

void AnalysisView::mnuFitAdd_Click()
{
    host_.facts().commandUnderWay = true;
    host_.facts().changeToSave = true;
    host_.UpdateEnabling();
    const PopupResult p = AddAtPointer(doc);
    txtSub->setText(Q(p.entryText));
    // The cell is selected only when the result gives both a row and a column.
    if (p.row && p.col) SelectCell(*gridSubs, *p.row, *p.col);
    if (p.entry) FinishEntry(*p.entry);
    else host_.facts().commandUnderWay = false;
    host_.UpdateEnabling();
}

void AnalysisView::mnuFitDelete_Click()
{
    try {
        std::array<std::string, kSubCols> shown{};
        // Collects the mode row as shown in columns 1 and up; index 0 stays empty.
        for (int c = 1; c < kSubCols; ++c) shown[c] = S(gridSubs->TextAt(kRowMode, c));
        const PopupResult p = DeleteAtPointer(doc, shown);
        txtSub->setText(Q(p.entryText));
        if (p.notice) Show(host_.services().dialogs(), *p.notice);
        // Without an entry there is no deletion, so no command is started and the flags are left
        // untouched.
        if (!p.entry) return;
        SelectCell(*gridSubs, *p.row, *p.col);
        host_.facts().commandUnderWay = true;
        host_.facts().changeToSave = true;
        host_.UpdateEnabling();
        FinishEntry(*p.entry);
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "mnuFitDelete", e, 1);
    }
}

}  // namespace dunmor
