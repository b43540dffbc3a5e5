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
#include "windows/main/frmMain_AnalysisSupport.h"
#include "platform/DataGrid.h"
#include "windows/main/frmMain.h"

namespace dunmor {

using namespace analysis_view;

namespace {

// Shows a notice as a message box with only an OK button, under the notice's own title and icon.
void Show(Dialogs& dialogs, const SubNotice& n)
{
    dialogs.Message(n.text, n.title, n.icon, MsgButtons::OK);
}

// Collapses the selection to the one cell given; txtSub_KeyPress applies its entry at SelStartRow
// and SelStartCol, so a later Enter in txtSub acts on this same cell.
void SelectCell(DataGrid& g, int row, int col)
{
    g.SetSelStartRow(row);
    g.SetSelEndRow(row);
    g.SetSelStartCol(col);
    g.SetSelEndCol(col);
}

// Writes one refresh of the table and its enabling onto the window.
void ApplyTable(frmMain& w, const SubPopsResult& r)
{
    // An empty label4 leaves the label's present text.
    if (!r.table.label4.empty()) w.Label4->setText(Q(r.table.label4));
    DataGrid& g = *w.gridSubs;
    g.SetColWidth(0, r.table.col0Width);
    for (int c = 0; c < kSubCols; ++c) g.SetFixedAlignment(c, r.table.headerAlignment);
    // Every one of the kSubRows × kSubCols cells is rewritten, each by making it the current cell
    // with SetRow and SetCol and then setting its text.
    for (int row = 0; row < kSubRows; ++row) {
        g.SetRow(row);
        for (int c = 0; c < kSubCols; ++c) {
            g.SetCol(c);
            g.SetCellText(Q(r.table.cells[row][c]));
        }
    }
    for (int c = 1; c < kSubCols; ++c) g.SetColAlignment(c, r.table.bodyAlignment);

    const SubPopsEnabling& e = r.enabling;
    // The buttons and the ch boxes are indexed from 1 to kMaxPops.
    for (int k = 1; k <= kMaxPops; ++k) {
        w.cmdP[k]->setEnabled(e.popButton[k]);
        w.ch[k]->setEnabled(e.popButton[k]);
    }
    w.cmdPCom->setEnabled(e.composite);
    w.cmdPSub->setEnabled(e.subtraction);
    // A false saveAsParameters leaves this menu entry as it already was.
    if (e.saveAsParameters) w.mnuFileSaveAsParam->setEnabled(true);
}

}  // namespace

void frmMain::SubPops()
{
    try {
        // The qualified name calls the free SubPops on the document, not this member.
        const SubPopsResult r = dunmor::SubPops(doc);
        // The chooser's enabled flags are copied from the same popButton values that ApplyTable
        // writes onto cmdP and ch.
        for (int k = 1; k <= kMaxPops; ++k) chooser_->enabled[k] = r.enabling.popButton[k];
        ApplyTable(*this, r);
    } catch (const std::exception& e) {
        // On failure the table keeps whatever it showed before.
        Report(services_.dialogs(), "SubPops", e, 2);
    }
}

// What the window does with an applied entry: notices, the table after a deletion, the fit.
static void FinishEntry(frmMain& w, const EntryResult& r)
{
    // Ignored returns at once and leaves the menus as the caller set them; every other status
    // shows its notice, if any, first.
    switch (r.status) {
    case EntryStatus::Ignored:
        return;
    case EntryStatus::NoRefit:
        if (r.notice) Show(w.services().dialogs(), *r.notice);
        frmMain::SetMenuEnabled(w.mnuFile, true);
        return;
    case EntryStatus::Failed:
        if (r.notice) Show(w.services().dialogs(), *r.notice);
        // Failed also unsets the cursor before giving back the File menu.
        w.unsetCursor();
        frmMain::SetMenuEnabled(w.mnuFile, true);
        return;
    case EntryStatus::Refit:
        if (r.notice) Show(w.services().dialogs(), *r.notice);
        // The table is read again only when the entry changed it, and the grid takes the focus
        // before Fit runs.
        if (r.tableRefreshed) w.SubPops();
        w.gridSubs->SetFocus();
        w.Fit();
        return;
    }
}

void frmMain::txtSub_KeyPress(int& keyAscii)
{
    // Only Enter (13) acts; zeroing keyAscii consumes the key.
    if (keyAscii != 13) return;
    keyAscii = 0;
    SetMenuEnabled(mnuFile, false);
    mnuFileSave->setEnabled(true);
    // The entry is applied at the top-left cell of the grid's selection.
    const EntryResult r = ApplyEntry(doc, gridSubs->SelStartRow(), gridSubs->SelStartCol(), S(txtSub->text()));
    FinishEntry(*this, r);
}

void frmMain::gridSubs_Click()
{
    // The click fills txtSub only when GridClickTakesEntry accepts, given whether frPops is shown
    // and whether txtSub is enabled.
    if (!GridClickTakesEntry(!frPops->isHidden(), txtSub->isEnabled())) return;
    txtSub->setFocus();
    txtSub->setText(gridSubs->CellText());
    // The whole text is selected so that typing replaces it.
    txtSub->setSelection(0, static_cast<int>(txtSub->text().size()));
}

void frmMain::mnuFitAdd_Click()
{
    SetMenuEnabled(mnuFile, false);
    mnuFileSave->setEnabled(true);
    const PopupResult p = AddAtPointer(doc);
    // The popup's entry text is shown even when no entry was made.
    txtSub->setText(Q(p.entryText));
    if (p.row && p.col) SelectCell(*gridSubs, *p.row, *p.col);
    // With no entry, FinishEntry does not run, so the File menu is given back here.
    if (p.entry) FinishEntry(*this, *p.entry);
    else SetMenuEnabled(mnuFile, true);
}

void frmMain::mnuFitDelete_Click()
{
    try {
        std::array<std::string, kSubCols> shown{};
        // Only columns 1 onward of the kRowMode row are collected; shown[0] stays empty.
        for (int c = 1; c < kSubCols; ++c) shown[c] = S(gridSubs->TextAt(kRowMode, c));
        const PopupResult p = DeleteAtPointer(doc, shown);
        txtSub->setText(Q(p.entryText));
        if (p.notice) Show(services_.dialogs(), *p.notice);
        // Without an entry only the text and the notice are shown, and the menus are left
        // untouched because they have not yet been disabled.
        if (!p.entry) return;
        SelectCell(*gridSubs, *p.row, *p.col);
        SetMenuEnabled(mnuFile, false);
        mnuFileSave->setEnabled(true);
        FinishEntry(*this, *p.entry);
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "mnuFitDelete", e, 1);
    }
}

}  // namespace dunmor
