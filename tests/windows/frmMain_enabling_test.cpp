// What the user may do in the main window: the rule from its states, the sample and the facts
// of the commands to every control's enabled state, and the real window driven into each state
// showing what the rule gives.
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
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "TestDocs.h"
#include "frmMain_Fixture.h"
#include "ScriptedFileDialogs.h"
#include "SteppingClock.h"
#include "sample/ClassGrid.h"
#include "sample/DataFile.h"
#include "sample/WeightEntry.h"
#include "windows/main/AnalysisProgress.h"
#include "windows/main/MainEnabling.h"
#include "windows/main/OptimizeView.h"
#include "windows/output/frmStats.h"

using namespace dunmor;

namespace {

// Every single control the rule decides (the arrays aside), by name.
const std::pair<bool Enabling::*, const char*> kControls[] = {
    {&Enabling::window, "window"},
    {&Enabling::menuBar, "menuBar"},
    {&Enabling::fileMenu, "fileMenu"},
    {&Enabling::save, "save"},
    {&Enabling::saveAs, "saveAs"},
    {&Enabling::openParam, "openParam"},
    {&Enabling::saveAsSpline, "saveAsSpline"},
    {&Enabling::saveAsParam, "saveAsParam"},
    {&Enabling::copy, "copy"},
    {&Enabling::print, "print"},
    {&Enabling::editMenu, "editMenu"},
    {&Enabling::editData, "editData"},
    {&Enabling::editTare, "editTare"},
    {&Enabling::analyze, "analyze"},
    {&Enabling::editFrame, "editFrame"},
    {&Enabling::eok, "eok"},
    {&Enabling::half, "half"},
    {&Enabling::full, "full"},
    {&Enabling::nonStandard, "nonStandard"},
    {&Enabling::tareBox, "tareBox"},
    {&Enabling::histogram, "histogram"},
    {&Enabling::compositeCurve, "compositeCurve"},
    {&Enabling::subtractionCurve, "subtractionCurve"},
    {&Enabling::optimize, "optimize"},
    {&Enabling::subtract, "subtract"},
    {&Enabling::entry, "entry"},
    {&Enabling::truncate, "truncate"},
    {&Enabling::statistics, "statistics"},
    {&Enabling::editReturn, "editReturn"},
    {&Enabling::chooseAll, "chooseAll"},
};

// The controls whose enabling differs, by name.
std::set<std::string> Differences(const Enabling& a, const Enabling& b)
{
    std::set<std::string> out;
    for (auto [control, name] : kControls)
        if (a.*control != b.*control) out.insert(name);
    for (int k = 1; k <= 6; ++k) {
        if (a.popButton[k] != b.popButton[k]) out.insert("popButton" + std::to_string(k));
        if (a.choose[k] != b.choose[k]) out.insert("choose" + std::to_string(k));
    }
    return out;
}
std::string Names(const std::set<std::string>& names)
{
    std::string out;
    for (const std::string& n : names) out += " " + n;
    return out;
}

// Every fact of the commands false, every grid closed.
MainFacts NoFacts()
{
    MainFacts f;
    f.printers = f.halfGridOpen = f.fullGridOpen = false;
    return f;
}
// Everything on: weights, six subpopulations, a tare file, every fact that enables.
SampleFacts FullSample() { return {true, 6, true, true}; }
MainFacts AllFacts()
{
    MainFacts f;
    f.printers = f.editOffered = f.changeToSave = f.sampleTaken = f.readyForAnalysis = f.emptyGridSetUp = true;
    f.splineMade = f.parametersMade = f.halfGridOpen = f.fullGridOpen = f.nonStandardGridOpen = true;
    return f;
}

// The controls that the states hold, in one row of the table.
struct Held {
    bool window, menuBar, menus, editFrame, optimize, subtract, entry, truncate, statistics, editReturn;
    bool operator==(const Held&) const = default;
};

using S = MainState;

TEST(MainEnabling, StatesHoldTheirControls)
{
    constexpr bool o = true, x = false;
    struct Row {
        MainStates states;
        // window, menu bar, a menu (with the sample and every fact on), edit frame, Optimize,
        // Subtract, entry, Truncate, statistics, Edit Data
        Held held;
    };
    const Row rows[] = {
        {{S::NoSample}, {o, o, o, o, o, o, o, o, o, o}},
        {{S::Editing}, {o, o, o, o, o, o, o, o, o, o}},
        {{S::Analysis}, {o, o, o, o, o, o, o, o, o, o}},
        {{S::NoSample, S::CompositeSetUp}, {o, x, x, x, o, o, o, o, o, o}},
        {{S::Editing, S::CompositeSetUp}, {o, x, x, x, o, o, o, o, o, o}},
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
        const Enabling e = DeriveEnabling(r.states, FullSample(), AllFacts());
        const bool menus = e.fileMenu || e.saveAs || e.print || e.editMenu;
        const Held held{e.window, e.menuBar, menus, e.editFrame, e.optimize, e.subtract,
                        e.entry, e.truncate, e.statistics, e.editReturn};
        EXPECT_TRUE(held == r.held) << &r - rows;
    }
}

// Each input of the rule, changed alone from nothing, in a given state: the controls it moves
// and which way.
TEST(MainEnabling, EachInputMovesItsControls)
{
    struct Row {
        const char* input;
        MainStates states;
        std::function<void(SampleFacts&, MainFacts&)> change;
        std::set<std::string> moved;
        bool enables = true;  // the controls moved become enabled (else disabled)
    };
    const MainStates editing{S::Editing}, analysis{S::Analysis};
    const Row rows[] = {
        // What the sample shows.
        {"weights", editing, [](SampleFacts& s, MainFacts&) { s.weights = true; }, {"saveAs"}},
        {"weights under a secondary window", {S::Editing, S::SecondaryOpen},
         [](SampleFacts& s, MainFacts&) { s.weights = true; }, {}},
        {"weights in the composite set-up", {S::Editing, S::CompositeSetUp},
         [](SampleFacts& s, MainFacts&) { s.weights = true; }, {}},
        {"one subpopulation", analysis, [](SampleFacts& s, MainFacts&) { s.npop = 1; },
         {"popButton1", "choose1", "subtractionCurve"}},
        {"two subpopulations", analysis, [](SampleFacts& s, MainFacts&) { s.npop = 2; },
         {"popButton1", "choose1", "popButton2", "choose2", "subtractionCurve", "compositeCurve"}},
        {"six subpopulations", analysis, [](SampleFacts& s, MainFacts&) { s.npop = 6; },
         {"popButton1", "choose1", "popButton2", "choose2", "popButton3", "choose3", "popButton4", "choose4",
          "popButton5", "choose5", "popButton6", "choose6", "subtractionCurve", "compositeCurve"}},
        {"tare ticked", editing, [](SampleFacts& s, MainFacts&) { s.tareTicked = true; }, {"editTare"}},
        {"tare ticked in the analysis", analysis, [](SampleFacts& s, MainFacts&) { s.tareTicked = true; }, {}},
        {"All offered", analysis, [](SampleFacts& s, MainFacts&) { s.allChoosable = true; }, {"chooseAll"}},
        // What the commands did.
        {"printers", editing, [](SampleFacts&, MainFacts& f) { f.printers = true; }, {"print"}},
        {"printers in the analysis", analysis, [](SampleFacts&, MainFacts& f) { f.printers = true; }, {"print"}},
        {"printers, no sample", {S::NoSample}, [](SampleFacts&, MainFacts& f) { f.printers = true; }, {}},
        {"editing offered", {S::NoSample}, [](SampleFacts&, MainFacts& f) { f.editOffered = true; }, {"editMenu"}},
        {"edit view current", editing, [](SampleFacts&, MainFacts& f) { f.editViewCurrent = true; }, {"editData"},
         false},
        {"change to save", editing, [](SampleFacts&, MainFacts& f) { f.changeToSave = true; }, {"save"}},
        {"sample taken", editing, [](SampleFacts&, MainFacts& f) { f.sampleTaken = true; }, {"copy"}},
        {"ready for analysis", editing, [](SampleFacts&, MainFacts& f) { f.readyForAnalysis = true; },
         {"analyze", "eok"}},
        {"ready, in the analysis", analysis, [](SampleFacts&, MainFacts& f) { f.readyForAnalysis = true; }, {}},
        {"ready, no sample shown", {S::NoSample}, [](SampleFacts&, MainFacts& f) { f.readyForAnalysis = true; }, {}},
        {"empty grid set up", editing, [](SampleFacts&, MainFacts& f) { f.emptyGridSetUp = true; }, {"tareBox"}},
        {"spline made", editing, [](SampleFacts&, MainFacts& f) { f.splineMade = true; }, {"saveAsSpline"}},
        {"parameters made", analysis, [](SampleFacts&, MainFacts& f) { f.parametersMade = true; }, {"saveAsParam"}},
        {"command under way", analysis, [](SampleFacts&, MainFacts& f) { f.commandUnderWay = true; }, {"fileMenu"},
         false},
        {"command under way, the chooser open", {S::Analysis, S::ChooserOpen},
         [](SampleFacts&, MainFacts& f) { f.commandUnderWay = true; }, {"fileMenu"}, false},
        {"half grid open", editing, [](SampleFacts&, MainFacts& f) { f.halfGridOpen = true; }, {"half"}},
        {"full grid open", editing, [](SampleFacts&, MainFacts& f) { f.fullGridOpen = true; }, {"full"}},
        {"non-standard grid open", editing, [](SampleFacts&, MainFacts& f) { f.nonStandardGridOpen = true; },
         {"nonStandard"}},
    };
    for (const Row& r : rows) {
        SampleFacts sample;
        MainFacts facts = NoFacts();
        const Enabling before = DeriveEnabling(r.states, sample, facts);
        r.change(sample, facts);
        const Enabling after = DeriveEnabling(r.states, sample, facts);
        const std::set<std::string> moved = Differences(before, after);
        EXPECT_EQ(Names(moved), Names(r.moved)) << r.input;
        for (auto [control, name] : kControls) {
            if (moved.count(name)) {
                EXPECT_EQ(after.*control, r.enables) << r.input << " " << name;
            }
        }
    }
}

// What no fact of the commands decides: the views' own controls.
TEST(MainEnabling, TheViewsShownDecideTheirControls)
{
    struct Row {
        MainStates states;
        bool openParam, histogram;
    };
    const Row rows[] = {{{S::NoSample}, false, false}, {{S::Editing}, true, true}, {{S::Analysis}, true, true}};
    for (const Row& r : rows) {
        for (const MainFacts& f : {NoFacts(), AllFacts()}) {
            const Enabling e = DeriveEnabling(r.states, SampleFacts{}, f);
            EXPECT_EQ(e.openParam, r.openParam) << &r - rows;
            EXPECT_EQ(e.histogram, r.histogram) << &r - rows;
        }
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
        EXPECT_EQ(Names(Differences(Shown(w), DeriveEnabling(w.states(), w.sampleFacts(), w.facts()))), "") << where;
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
    // During the run, at the first turn of the event loop that finds the progress up (the
    // clock moves the least gap at every reading, as in a slow search); then Stop.
    services().clock.ticks = test::SteppingClock(analysis_view::AnalysisProgress::kMinYieldGapMs);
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
    services().clock.ticks = nullptr;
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

// The menus given back as a secondary window closes come back as the rule gives them: Print
// is not offered without a printer.
TEST_F(Enabling_, MenusGivenBackFollowTheRule)
{
    services().printersPresent = false;
    frmMain& w = Start();
    OpenAndAnalyse();
    w.analysis().cmdStats->click();
    ExpectState({S::Analysis, S::SecondaryOpen}, "statistics window");
    w.ExistingStats()->close();
    QCoreApplication::processEvents();
    ExpectState({S::Analysis}, "statistics window closed");
    emit w.mnuFile->aboutToShow();
    EXPECT_FALSE(frmMain::MenuEnabled(w.mnuFilePrint));
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFileSaveAs));
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuEdit));
    services().printersPresent = std::nullopt;

    // The window given back leaves the File menu to the chooser that holds it, until its
    // Cancel: no file can be opened under an open chooser.
    w.analysis().cmdOpt->click();
    ASSERT_FALSE(frmMain::MenuEnabled(w.mnuFile));
    ASSERT_TRUE(w.analysis().cmdStats->isEnabled());
    w.analysis().cmdStats->click();
    w.ExistingStats()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmMain::MenuEnabled(w.mnuFile));
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuEdit));
    w.optimize().cmdPopcan->click();
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFile));
}

TEST_F(Enabling_, CompositeSetUpHoldsTheEditViewAndTheMenus)
{
    frmMain& w = Start();
    SampleDoc one = test::GridDoc(26);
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

    // The weight taken and the next dialog cancelled: the composite finished in the edit view,
    // the menu bar and every menu given back by the rule.
    w.composite().txtSwt->setText("2");
    int enter = 13;
    w.composite().txtSwt_KeyPress(enter);
    dialogs().clear();
    ExpectState({S::Editing}, "composite finished");
    EXPECT_TRUE(w.menuBar()->isEnabled());
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuFile));
    EXPECT_TRUE(frmMain::MenuEnabled(w.mnuEdit));
    EXPECT_TRUE(w.edit().cmdEok->isEnabled());
    EXPECT_FALSE(w.edit().opNon->isEnabled());
}

}  // namespace
