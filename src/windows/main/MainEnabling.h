#pragma once
// What the user may do in the main window: its states, the facts of the document and of the
// commands run so far that the enabling needs, and the one rule from both to the enabled state
// of every menu entry and button. The window keeps the states and facts; its UpdateEnabling
// writes the rule's result onto the controls.
#include <array>
#include <initializer_list>
#include <utility>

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
    SecondaryOpen,   // a secondary window (cumulative curve, statistics, print, tare) holds the window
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
    // The empty set.
    static MainStates None()
    {
        MainStates s;
        s.bits_ = 0;
        return s;
    }

private:
    static unsigned Bit(MainState s) { return 1u << static_cast<unsigned>(s); }
    unsigned bits_ = 1u << static_cast<unsigned>(MainState::NoSample);
};

// One fact of the enabling. Setting it, even to the value it holds, marks its control to be
// written by the next update, as a command that enables a control writes it. A fact starts
// marked: the first update writes every control as the window is built.
class Fact {
public:
    constexpr Fact(bool value = false) : value_(value) {}
    Fact(const Fact&) = default;
    Fact& operator=(bool value)
    {
        value_ = value;
        set_ = true;
        return *this;
    }
    Fact& operator=(const Fact& other) { return *this = other.value_; }
    operator bool() const { return value_; }
    // Whether it was set since the last call.
    bool TakeSet() { return std::exchange(set_, false); }

private:
    bool value_;
    bool set_ = true;
};

// What the states alone do not tell: each entry is set where a command makes it available or
// takes it away (Save after a change of the data, Non Standard until a grid is fixed, ...) and
// stays so until another command changes it. The values are those of the window as built.
struct MainFacts {
    // Menu entries.
    Fact fileMenu = true;      // File, taken away while an entry of the table is being taken
    Fact save = true;          // File > Save
    Fact saveAs = true;        // File > Save As (set as the File menu opens)
    Fact openParam = true;     // File > Open > Parameter
    Fact saveAsSpline = true;  // File > Save As > Spline
    Fact saveAsParam = true;   // File > Save As > Parameter
    Fact copy = true;          // File > Copy
    Fact print = true;         // File > Print (set as the File menu opens)
    Fact editMenu = true;      // Edit
    Fact editData = true;      // Edit > Edit Data
    Fact editTare = true;      // Edit > Tare File
    Fact analyze = true;       // Analyze
    // The edit view.
    Fact eok = false;          // Analyze... (cmdEok)
    Fact half = true;          // class options
    Fact full = true;
    Fact nonStandard = false;
    Fact tareBox = false;      // Use Tare File
    Fact histogram = true;     // the histogram chart
    // The analysis view's curve buttons and the chooser's boxes.
    std::array<Fact, 7> popButton{};  // 1..6
    Fact compositeCurve = false;
    Fact subtractionCurve = false;
    std::array<Fact, 7> choose{};     // 1..6
    Fact chooseAll = false;
};

// The enabled state of every control the rule decides.
struct Enabling {
    bool window = true;  // the whole window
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

// The rule: the facts, held back where a state holds its controls.
Enabling DeriveEnabling(const MainStates& states, const MainFacts& facts);
// The menus as the window or the menu bar gives them back when it is enabled again: every
// menu enabled, whatever it was before it was held.
void GiveBackMenus(MainFacts& facts);

}  // namespace dunmor
