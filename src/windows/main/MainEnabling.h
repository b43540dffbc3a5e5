#pragma once
// What the user may do in the main window: its states, the facts of the sample and of the
// commands run so far that the enabling needs, and the one rule from them to the enabled state
// of every menu entry and button. The window keeps the states and facts; its UpdateEnabling
// writes the rule's result onto the controls.
#include <array>
#include <initializer_list>

namespace dunmor {

// The states the main window can be in. Several hold at once, one of each layer: what the
// window shows (NoSample, Editing, Analysis), the composite set-up over it, the panel over the
// analysis (ChooserOpen, SearchRunning, Truncation) and a secondary window holding it.
enum class MainState {
    NoSample,        // nothing read or entered: both views hidden
    Editing,         // the edit view
    CompositeSetUp,  // the composite list takes the input; the edit view and the menus are held
    Analysis,        // the analysis view
    ChooserOpen,     // the subpopulation chooser is open over the analysis view
    SearchRunning,   // an optimisation run (the chooser stays open under its progress)
    Truncation,      // the truncation limits are asked for
    // A secondary window (cumulative curve, statistics, print, tare) holds the window: the
    // window is disabled while it is open. The state follows the window's enabled flag.
    SecondaryOpen,
};

// The set of states that hold.
class MainStates {
public:
    MainStates() = default;
    MainStates(std::initializer_list<MainState> states)
    {
        for (MainState s : states) Set(s, true);
    }
    bool Has(MainState s) const { return (bits_ & Bit(s)) != 0; }
    void Set(MainState s, bool on) { bits_ = on ? bits_ | Bit(s) : bits_ & ~Bit(s); }
    bool operator==(const MainStates&) const = default;

private:
    static unsigned Bit(MainState s) { return 1u << static_cast<unsigned>(s); }
    unsigned bits_ = 1u << static_cast<unsigned>(MainState::NoSample);
};

// What the sample and its set-up tell the rule: read from the document and the edit view at
// every update.
struct SampleFacts {
    bool weights = false;        // a total of weights (data.wtot not 0)
    int npop = 0;                // subpopulations of the fit (fit.npop)
    bool tareTicked = false;     // Use Tare File ticked: the weights are entered net of a tare file
    bool allChoosable = false;   // the chooser offers "All" (once two subpopulations existed)
};

// The class-grid options of the edit view.
enum class GridOption { Half, Full, NonStandard };

// What the states and the sample do not tell: what the commands run so far did. Each is set
// where that happens and stays until another command changes it. The values are those of the
// window as built.
struct MainFacts {
    bool printers = true;           // a printer was found, at the start or as the File menu opened
    bool editOffered = false;       // the edit view opened since the start, or the menus given back
                                    // after a composite set-up or a secondary window
    bool editViewCurrent = false;   // the edit view was opened last, not left for the analysis since
    bool changeToSave = false;      // the data changed since they were read, written or analysed
    bool sampleTaken = false;       // weights entered, read or analysed since the sample was cleared
    bool readyForAnalysis = false;  // weights or a file taken since the last clearing of the data
    bool emptyGridSetUp = false;    // a standard grid set up empty, no weight entered or read since
    bool splineMade = false;        // a spline read or computed since the sample was cleared
    bool parametersMade = false;    // subpopulations read or fitted since the sample was cleared
    // A command holds the File menu until it ends or the menus are given back: a table entry
    // or the truncation limits until the refit, the chooser until it closes, the start of a
    // composite until its set-up ends.
    bool commandUnderWay = false;
    // The class grids that the data taken so far leave open (all three after a clearing).
    bool halfGridOpen = true;
    bool fullGridOpen = true;
    bool nonStandardGridOpen = false;
    void OpenAllGrids() { halfGridOpen = fullGridOpen = nonStandardGridOpen = true; }
    void OpenStandardGrids() { halfGridOpen = fullGridOpen = true; }
    void CloseNonStandardGrid() { nonStandardGridOpen = false; }
    // Data kept in one grid close the other two; that grid stays as it was.
    void LeaveOnlyGridOpen(GridOption grid)
    {
        halfGridOpen = halfGridOpen && grid == GridOption::Half;
        fullGridOpen = fullGridOpen && grid == GridOption::Full;
        nonStandardGridOpen = nonStandardGridOpen && grid == GridOption::NonStandard;
    }
};

// The enabled state of every control the rule decides.
struct Enabling {
    bool window = true;  // the whole window (disabled and enabled by the secondary windows)
    bool menuBar = true;
    bool fileMenu = true;
    bool save = false;
    bool saveAs = true;
    bool openParam = false;
    bool saveAsSpline = false;
    bool saveAsParam = false;
    bool copy = false;
    bool print = true;
    bool editMenu = true;
    bool editData = true;
    bool editTare = false;
    bool analyze = false;
    bool editFrame = true;  // the edit view's frame
    bool eok = false;
    bool half = true;
    bool full = true;
    bool nonStandard = true;
    bool tareBox = false;
    bool histogram = true;
    std::array<bool, 7> popButton{};
    bool compositeCurve = false;
    bool subtractionCurve = false;
    bool optimize = true;     // Optimize
    bool subtract = true;     // Subtract
    bool entry = true;        // the table's entry box
    bool truncate = true;     // Truncate
    bool statistics = true;   // Log Normal Statistics
    bool editReturn = true;   // Edit Data (back to the edit view)
    std::array<bool, 7> choose{};
    bool chooseAll = false;
    bool operator==(const Enabling&) const = default;
};
// The rule: from the states, the sample and the facts to every control.
Enabling DeriveEnabling(const MainStates& states, const SampleFacts& sample, const MainFacts& facts);

}  // namespace dunmor
