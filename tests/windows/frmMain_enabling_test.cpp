// What the user may do in the main window: the rule from its states and facts to every
// control's enabled state, and the real window driven into each state showing what the rule
// gives.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <string>
#include <utility>

#include "frmMain_Fixture.h"
#include "ScriptedFileDialogs.h"
#include "sample/ClassGrid.h"
#include "sample/DataFile.h"
#include "sample/WeightEntry.h"
#include "windows/main/MainEnabling.h"
#include "windows/main/OptimizeView.h"
#include "windows/output/frmStats.h"

using namespace dunmor;

namespace {

// Each fact and the control it enables.
struct FactControl {
    Fact MainFacts::*fact;
    bool Enabling::*control;
    const char* name;
    bool menu = false;  // a menu, held with the window and the menu bar
};
const FactControl kFacts[] = {
    {&MainFacts::fileMenu, &Enabling::fileMenu, "fileMenu", true},
    {&MainFacts::save, &Enabling::save, "save"},
    {&MainFacts::saveAs, &Enabling::saveAs, "saveAs", true},
    {&MainFacts::openParam, &Enabling::openParam, "openParam"},
    {&MainFacts::saveAsSpline, &Enabling::saveAsSpline, "saveAsSpline"},
    {&MainFacts::saveAsParam, &Enabling::saveAsParam, "saveAsParam"},
    {&MainFacts::copy, &Enabling::copy, "copy"},
    {&MainFacts::print, &Enabling::print, "print", true},
    {&MainFacts::editMenu, &Enabling::editMenu, "editMenu", true},
    {&MainFacts::editData, &Enabling::editData, "editData"},
    {&MainFacts::editTare, &Enabling::editTare, "editTare"},
    {&MainFacts::analyze, &Enabling::analyze, "analyze"},
    {&MainFacts::eok, &Enabling::eok, "eok"},
    {&MainFacts::half, &Enabling::half, "half"},
    {&MainFacts::full, &Enabling::full, "full"},
    {&MainFacts::nonStandard, &Enabling::nonStandard, "nonStandard"},
    {&MainFacts::tareBox, &Enabling::tareBox, "tareBox"},
    {&MainFacts::histogram, &Enabling::histogram, "histogram"},
    {&MainFacts::compositeCurve, &Enabling::compositeCurve, "compositeCurve"},
    {&MainFacts::subtractionCurve, &Enabling::subtractionCurve, "subtractionCurve"},
    {&MainFacts::chooseAll, &Enabling::chooseAll, "chooseAll"},
};

MainFacts AllFacts(bool value)
{
    MainFacts f;
    for (const FactControl& c : kFacts) f.*c.fact = value;
    for (int k = 1; k <= 6; ++k) f.popButton[k] = f.choose[k] = value;
    return f;
}

// The controls that the states hold, in one row of the table.
struct Held {
    bool window, menuBar, menus, editFrame, optimize, subtract, entry, truncate, statistics, editReturn;
};
bool operator==(const Held& a, const Held& b)
{
    return a.window == b.window && a.menuBar == b.menuBar && a.menus == b.menus && a.editFrame == b.editFrame &&
           a.optimize == b.optimize && a.subtract == b.subtract && a.entry == b.entry && a.truncate == b.truncate &&
           a.statistics == b.statistics && a.editReturn == b.editReturn;
}

// The controls whose enabling differs, by name.
std::string Differences(const Enabling& a, const Enabling& b)
{
    std::string out;
    for (const FactControl& c : kFacts)
        if (a.*c.control != b.*c.control) out += std::string(" ") + c.name;
    const std::pair<bool Enabling::*, const char*> held[] = {
        {&Enabling::window, "window"}, {&Enabling::menuBar, "menuBar"}, {&Enabling::editFrame, "editFrame"},
        {&Enabling::optimize, "optimize"}, {&Enabling::subtract, "subtract"}, {&Enabling::entry, "entry"},
        {&Enabling::truncate, "truncate"}, {&Enabling::statistics, "statistics"}, {&Enabling::editReturn, "editReturn"}};
    for (auto [control, name] : held)
        if (a.*control != b.*control) out += std::string(" ") + name;
    for (int k = 1; k <= 6; ++k) {
        if (a.popButton[k] != b.popButton[k]) out += " popButton" + std::to_string(k);
        if (a.choose[k] != b.choose[k]) out += " choose" + std::to_string(k);
    }
    return out;
}

using S = MainState;

TEST(MainEnabling, StatesHoldTheirControls)
{
    constexpr bool o = true, x = false;
    struct Row {
        MainStates states;
        // window, menu bar, the menus (with every fact true), edit frame, Optimize, Subtract,
        // entry, Truncate, statistics, Edit Data
        Held held;
    };
    const Row rows[] = {
        {{S::NoSample}, {o, o, o, o, o, o, o, o, o, o}},
        {{S::Editing}, {o, o, o, o, o, o, o, o, o, o}},
        {{S::Analysis}, {o, o, o, o, o, o, o, o, o, o}},
        {{S::NoSample, S::CompositeSetUp}, {o, x, x, x, o, o, o, o, o, o}},
        {{S::Analysis, S::ChooserOpen}, {o, o, o, o, x, x, x, x, o, x}},
        {{S::Analysis, S::ChooserOpen, S::SearchRunning}, {o, o, o, o, x, x, x, x, o, x}},
        {{S::Analysis, S::SearchRunning}, {o, o, o, o, x, x, x, x, o, x}},
        {{S::Analysis, S::Truncation}, {o, o, o, o, x, x, x, x, x, x}},
        // The truncation stays asked for when the edit view is shown over it.
        {{S::Editing, S::Truncation}, {o, o, o, o, x, x, x, x, x, x}},
        {{S::Editing, S::SecondaryOpen}, {x, o, x, o, o, o, o, o, o, o}},
        {{S::Analysis, S::Truncation, S::SecondaryOpen}, {x, o, x, o, x, x, x, x, x, x}},
    };
    for (const Row& r : rows) {
        for (bool value : {true, false}) {
            const Enabling e = DeriveEnabling(r.states, AllFacts(value));
            const bool menus = e.fileMenu || e.saveAs || e.print || e.editMenu;
            const Held held{e.window, e.menuBar, menus, e.editFrame, e.optimize, e.subtract,
                            e.entry, e.truncate, e.statistics, e.editReturn};
            Held expected = r.held;
            expected.menus = r.held.menus && value;
            EXPECT_TRUE(held == expected) << &r - rows << " facts " << value;
            // The menus follow their fact unless held; no state holds another control that a
            // fact enables.
            for (const FactControl& c : kFacts)
                EXPECT_EQ(e.*c.control, value && (!c.menu || r.held.menus)) << &r - rows << " " << c.name;
            for (int k = 1; k <= 6; ++k) {
                EXPECT_EQ(e.popButton[k], value) << k;
                EXPECT_EQ(e.choose[k], value) << k;
            }
        }
    }
}

// Each fact enables its own control and no other.
TEST(MainEnabling, EachFactEnablesItsControl)
{
    const MainStates states{S::Analysis};
    const Enabling all = DeriveEnabling(states, AllFacts(true));
    for (const FactControl& c : kFacts) {
        MainFacts f = AllFacts(true);
        f.*c.fact = false;
        Enabling expected = all;
        expected.*c.control = false;
        EXPECT_TRUE(DeriveEnabling(states, f) == expected) << c.name;
    }
    for (int k = 1; k <= 6; ++k) {
        MainFacts f = AllFacts(true);
        f.popButton[k] = false;
        Enabling expected = all;
        expected.popButton[k] = false;
        EXPECT_TRUE(DeriveEnabling(states, f) == expected) << "popButton " << k;
        f = AllFacts(true);
        f.choose[k] = false;
        expected = all;
        expected.choose[k] = false;
        EXPECT_TRUE(DeriveEnabling(states, f) == expected) << "choose " << k;
    }
}

class Enabling_ : public test::MainWindowTest {
protected:
    void TearDown() override
    {
        if (frmStats* s = main().ExistingStats()) s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowTest::TearDown();
    }

    // Every control's own enabled state (not its parents'), read from the window.
    static Enabling Shown(frmMain& w)
    {
        auto own = [](const QWidget* c) { return !c->testAttribute(Qt::WA_ForceDisabled); };
        const EditView& v = w.edit();
        const AnalysisView& a = w.analysis();
        const OptimizeView& o = w.optimize();
        Enabling e;
        e.window = w.isEnabled();
        e.menuBar = own(w.menuBar());
        e.fileMenu = frmMain::MenuEnabled(w.mnuFile);
        e.save = w.mnuFileSave->isEnabled();
        e.saveAs = frmMain::MenuEnabled(w.mnuFileSaveAs);
        e.openParam = w.mnuFileOpenParam->isEnabled();
        e.saveAsSpline = w.mnuFileSaveAsSpline->isEnabled();
        e.saveAsParam = w.mnuFileSaveAsParam->isEnabled();
        e.copy = w.mnuFileCopy->isEnabled();
        e.print = frmMain::MenuEnabled(w.mnuFilePrint);
        e.editMenu = frmMain::MenuEnabled(w.mnuEdit);
        e.editData = w.mnuEditData->isEnabled();
        e.editTare = w.mnuEditTare->isEnabled();
        e.analyze = w.mnuAnalyze->isEnabled();
        e.editFrame = own(w.frEdit);
        e.eok = own(v.cmdEok);
        e.half = own(v.opHalf);
        e.full = own(v.opFull);
        e.nonStandard = own(v.opNon);
        e.tareBox = own(v.chkTare);
        e.histogram = own(v.graphDat);
        for (int k = 1; k <= 6; ++k) {
            e.popButton[k] = own(a.cmdP[k]);
            e.choose[k] = own(o.ch[k]);
        }
        e.compositeCurve = own(a.cmdPCom);
        e.subtractionCurve = own(a.cmdPSub);
        e.optimize = own(a.cmdOpt);
        e.subtract = own(a.cmdSubtract);
        e.entry = own(a.txtSub);
        e.truncate = own(a.cmdTrun);
        e.statistics = own(a.cmdStats);
        e.editReturn = own(a.cmdCalcret);
        e.chooseAll = own(o.chall);
        return e;
    }
    // The window is in the given states (of those named) and shows what the rule gives.
    void ExpectState(std::initializer_list<MainState> in, const char* where)
    {
        frmMain& w = main();
        for (MainState s : {S::NoSample, S::Editing, S::CompositeSetUp, S::Analysis, S::ChooserOpen, S::SearchRunning,
                            S::Truncation, S::SecondaryOpen}) {
            const bool expected = std::find(in.begin(), in.end(), s) != in.end();
            EXPECT_EQ(w.states().Has(s), expected) << where << " state " << static_cast<int>(s);
        }
        EXPECT_EQ(Differences(Shown(w), DeriveEnabling(w.states(), w.facts())), "") << where;
    }
    // The sample beside the program opened, analysed and its parameters read.
    void OpenAndAnalyse()
    {
        frmMain& w = main();
        files_.QueueAnswer(prog() + "TESTHALF.sdh");
        w.mnuFileOpenData->trigger();
        ExpectState({S::Editing}, "opened");
        EXPECT_TRUE(w.edit().cmdEok->isEnabled());
        dialogs().QueueAnswer(kAnswerYes);  // normalise, when asked
        w.edit().cmdEok->click();
        dialogs().clear();
        files_.QueueAnswer(prog() + "TESTHALF.par");
        w.mnuFileOpenParam->trigger();
        ExpectState({S::Analysis}, "analysed");
        ASSERT_GT(w.doc.fit.npop, 0);
    }

    ScriptedFileDialogs files_{services()};
};

TEST_F(Enabling_, TheWindowShowsTheRuleInEveryState)
{
    frmMain& w = Start();
    ExpectState({S::NoSample}, "start");
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    EXPECT_FALSE(w.mnuAnalyze->isEnabled());

    OpenAndAnalyse();

    w.analysis().cmdTrun->click();
    ExpectState({S::Analysis, S::Truncation}, "truncation");
    EXPECT_FALSE(w.analysis().cmdStats->isEnabled());
    // The edit view over the asked-for truncation keeps it held.
    w.mnuEditData->trigger();
    ExpectState({S::Editing, S::Truncation}, "edit view over the truncation");
    w.edit().cmdEok->click();
    dialogs().clear();
    ExpectState({S::Analysis, S::Truncation}, "back to the truncation");
    w.analysis().cmdTrunok->click();
    ExpectState({S::Analysis}, "truncated");
    EXPECT_TRUE(w.analysis().cmdStats->isEnabled());

    w.analysis().cmdOpt->click();
    ExpectState({S::Analysis, S::ChooserOpen}, "chooser");
    EXPECT_FALSE(frmMain::MenuEnabled(w.mnuFile));
    w.optimize().chall->setChecked(true);
    // During the run, at its first yield that finds the progress up; then Stop.
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &w, [&] {
        if (!w.optimize().frOpt->isVisible()) return;
        poll.stop();
        seen = true;
        ExpectState({S::Analysis, S::ChooserOpen, S::SearchRunning}, "search");
        w.optimize().cmdOptcan->click();
    });
    poll.start(0);
    w.optimize().cmdPopOK->click();
    poll.stop();
    dialogs().clear();
    EXPECT_TRUE(seen);
    ExpectState({S::Analysis}, "after the search");
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFile));

    w.analysis().cmdStats->click();
    ExpectState({S::Analysis, S::SecondaryOpen}, "statistics window");
    EXPECT_FALSE(w.analysis().cmdOpt->isEnabled());  // held with the window
    w.ExistingStats()->close();
    QCoreApplication::processEvents();
    ExpectState({S::Analysis}, "statistics window closed");
    EXPECT_TRUE(w.analysis().cmdOpt->isEnabled());
}

TEST_F(Enabling_, CompositeSetUpHoldsTheEditViewAndTheMenus)
{
    frmMain& w = Start();
    SampleDoc one;
    SetUpFullPhi(one);
    for (int i = 1; i <= 26; ++i) one.data.wt[i] = static_cast<float>(i);
    RebuildTotals(one);
    const QString path = docs() + "one.sdf";
    WriteDataFile(one, path.toStdString());

    dialogs().QueueAnswer(kAnswerYes);
    files_.QueueAnswer(path);
    w.mnuFileCompW->trigger();
    // Waiting for the first file's weight.
    ExpectState({S::NoSample, S::CompositeSetUp}, "composite set-up");
    EXPECT_FALSE(w.menuBar()->isEnabled());
    EXPECT_FALSE(w.edit().cmdEok->isEnabled());
    EXPECT_FALSE(w.edit().opHalf->isEnabled());
}

}  // namespace
