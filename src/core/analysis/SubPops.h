#pragma once
// The subpopulation table of the analysis view and its editing: what the table shows, which
// curve buttons and chooser boxes it makes available, the entry of a new parameter into a
// cell, the estimates of a new subpopulation's missing parameter, and the popup menu's adding
// and deleting at the pointer. The window renders the results, shows the notices and runs the
// fit when a result asks for it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/Reporter.h"
#include "sample/SampleDoc.h"

namespace dunmor {

inline constexpr int kSubRows = 5;   // header row + mode, dispersion, shift, fraction
inline constexpr int kSubCols = 8;   // header column + six subpopulations + averages
inline constexpr int kAveCol = 7;

inline constexpr int kRowMode = 1;
inline constexpr int kRowDisp = 2;
inline constexpr int kRowShift = 3;
inline constexpr int kRowFrac = 4;

// Texts of the table's neighbours.
inline constexpr const char* kGridSubsToolTip = "Select parameter to edit or enter";
inline constexpr const char* kTxtSubToolTip = "Enter parameter";
inline constexpr const char* kTxtSubLabel = "Enter New Param.";
inline constexpr const char* kLabel4Design = "Subpopulation Parameters";

// The caption of Label4 for a model; empty for model 0 (the caption stays as it is).
std::string ModelParametersCaption(int imodel);

// Everything one refresh of the table writes.
struct SubPopsTable {
    std::string label4;              // the new caption of Label4; empty: leave it unchanged
    // cells[row][col]: row 0 and column 0 are the headers.
    std::array<std::array<std::string, kSubCols>, kSubRows> cells;
    int col0Width = 1000;            // twips; the other columns keep the form's widths
    int headerAlignment = 2;         // fixed cells of columns 0..7: centred
    int bodyAlignment = 1;           // body cells of columns 1..7: right-aligned
    // Which cells accept an entry: rows 1, 2 and 4 of columns 1..6. Row 3 (the shift) and
    // column 7 are computed; an entry there only gives a notice.
    static bool Editable(int row, int col)
    {
        return row >= 1 && row <= 4 && row != kRowShift && col >= 1 && col <= 6;
    }
};

// A click on the table moves its cell's text into the entry box (focused, all selected),
// except while the chooser frame shows or the entry box is disabled.
inline bool GridClickTakesEntry(bool chooserShown, bool entryEnabled)
{
    return !chooserShown && entryEnabled;
}

// What the table makes available besides itself; index k = 1..6 for subpopulation k.
struct SubPopsEnabling {
    std::array<bool, 7> popButton{};    // "Pop k" (cmdPk) and chooser box "Subpop k" (chk)
    bool composite = false;             // cmdPCom: npop > 1
    bool subtraction = false;           // cmdPSub: npop > 0
    bool saveAsParameters = false;      // File > Save As > Parameters: enabled when true,
                                        // left as it is when false
};

// The content of the table for the current parameters. Reads the document only.
SubPopsTable SubPopsContent(const SampleDoc& doc);
// The button and box enabling that goes with npop.
SubPopsEnabling SubPopsEnablingFor(int npop);

// The table refresh: sets bshowpop(k) to 1 for k = 1..npop and to 0 above, and returns the
// table and the enabling for the window to apply (the buttons not enabled are disabled).
struct SubPopsResult {
    SubPopsTable table;
    SubPopsEnabling enabling;
};
SubPopsResult SubPops(SampleDoc& doc);

// Estimates for a subpopulation added in an empty column, from the current residual gsub.
// The dispersion around mode m: the stretch of non-rising residual around the first grid
// point within 0.1 of m (never below index 180), its weighted standard deviation of phi,
// converted to gamma for the fragmentation models. Throws RunError ("Division by zero") when
// the residual over the stretch is nowhere positive.
float EstimateDispersion(const SampleDoc& doc, float mode);
// The mode: the phi of the first grid point with the largest positive three-point residual
// sum (at the point and one class width to either side); 0 when no sum is positive.
float EstimateMode(const SampleDoc& doc);

// A message box the window shows for an entry.
struct SubNotice {
    std::string text;
    std::string title;
    MsgIcon icon = MsgIcon::None;
};

enum class EntryStatus {
    Ignored,         // boptsel is 1: nothing happened
    NoRefit,         // the averages column: the notice is shown, the File menu enabled again,
                     // no fit
    Refit,           // show the notice if any, refresh the table if tableRefreshed, give the
                     // focus to the table and run Fit
    Failed,          // show the warning, reset the mouse pointer, enable the File menu; no
                     // fit, table and chart keep their contents
};

struct EntryResult {
    EntryStatus status = EntryStatus::Ignored;
    std::optional<SubNotice> notice;
    bool created = false;              // a subpopulation was added (and stays unless Failed)
    bool deleted = false;              // a subpopulation was deleted
    std::optional<SubPopsResult> tableRefreshed;  // set after a deletion: apply before Fit
};

// Applies the text typed into txtSub to the cell (row, col) selected in the table, as Enter
// does. Before calling, the window swallows the Enter, disables the File menu and enables
// File > Save.
EntryResult ApplyEntry(SampleDoc& doc, int row, int col, std::string_view text);

// The popup menu's Add and Delete at phicur. Each gives the text the entry box takes and the
// cell the table selects before the entry is applied, and the entry's result.
struct PopupResult {
    std::string entryText;              // the new text of txtSub
    std::optional<int> row, col;        // the cell selected, when one was
    std::optional<EntryResult> entry;   // the entry applied, when one was
    std::optional<SubNotice> notice;    // "Subpopulation for deletion not found"
};
// Add: phicur to two decimals as a new mode in the column after the last subpopulation.
PopupResult AddAtPointer(SampleDoc& doc);
// Delete: the first subpopulation whose mode, as the table shows it (shownModes[i] is the
// text of row 1, column i, for i = 1..npop), lies within 0.1 of phicur gets a fraction of 0.
PopupResult DeleteAtPointer(SampleDoc& doc, const std::array<std::string, kSubCols>& shownModes);

// The texts of the notices.
inline constexpr const char* kCannotChangeColumn = "Cannot change this column";
inline constexpr const char* kCannotChangeShift = "Cannot change shift, it is calculated";
inline constexpr const char* kNotFoundForDeletion = "Subpopulation for deletion not found";
inline constexpr const char* kEntryFailedTitle = "Dunmor";
inline constexpr const char* kEntryFailedText =
    "Cannot add/edit subpopulation!\r\nTry decreasing fraction/dispersion of other "
    "subpopulations first.";

}  // namespace dunmor
