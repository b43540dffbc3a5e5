// Windows inside the screen's available area, also where the area is smaller than a window's
// designed size. The window_tests_small_screen run starts these tests on a 1024 x 768 screen at
// display scale 2 (a 512 x 384 area); the usual run checks that nothing changes where it fits.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <functional>
#include <vector>

#include "ModalWait.h"
#include "Reports_Fixture.h"
#include "platform/ScreenArea.h"
#include "platform/Twips.h"
#include "sample/WeightEntry.h"
#include "windows/main/EditView.h"
#include "windows/shell/frmAbout.h"
#include "windows/shell/frmUpdate.h"

using namespace dunmor;

namespace dunmor::test {
namespace {

QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Every shown button of a window lies inside the window and the window inside the area.
void ExpectInsideTheArea(QWidget* window, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(Area().contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height();
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(window)) continue;
        const QRect r(b->mapTo(window, QPoint(0, 0)), b->size());
        EXPECT_TRUE(window->rect().contains(r)) << b->objectName().toStdString();
        EXPECT_TRUE(Area().contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
    }
}

TEST(ScreenArea, FittedInside)
{
    const QRect area(0, 20, 512, 364);  // a panel along the top
    struct Case {
        const char* what;
        QRect place, fitted;
    };
    const Case cases[] = {
        {"inside", {10, 40, 200, 100}, {10, 40, 200, 100}},
        {"beyond the far corner", {400, 300, 200, 100}, {312, 284, 200, 100}},
        {"beyond the near corner", {-50, 0, 200, 100}, {0, 20, 200, 100}},
        {"higher than the area", {100, 100, 200, 500}, {100, 20, 200, 364}},
        {"larger than the area", {-10, -10, 640, 480}, {0, 20, 512, 364}},
    };
    for (const Case& c : cases) EXPECT_EQ(FittedInside(c.place, area), c.fitted) << c.what;
    EXPECT_EQ(FittedInside(QRect(5, 5, 900, 900), QRect()), QRect(5, 5, 900, 900));
}

// A control of the main window is reachable when scrolling the client to it brings it whole
// into the scroll area's view and the available area.
void ExpectReachable(frmMain& w, const char* name)
{
    auto* scroll = qobject_cast<QScrollArea*>(w.centralWidget());
    ASSERT_NE(scroll, nullptr) << "the client does not scroll";
    QWidget* c = w.client->findChild<QWidget*>(name);
    ASSERT_NE(c, nullptr) << name;
    scroll->ensureWidgetVisible(c);
    EXPECT_TRUE(scroll->viewport()->rect().contains(QRect(c->mapTo(scroll->viewport(), QPoint(0, 0)), c->size())))
        << name;
    EXPECT_TRUE(Area().contains(QRect(c->mapToGlobal(QPoint(0, 0)), c->size()))) << name;
}

// No two of the named controls that show cover each other, and each is reachable.
void ExpectApartAndReachable(frmMain& w, const std::vector<const char*>& names)
{
    std::vector<QWidget*> shown;
    for (const char* name : names) {
        QWidget* c = w.client->findChild<QWidget*>(name);
        ASSERT_NE(c, nullptr) << name;
        if (c->isVisibleTo(w.client)) shown.push_back(c);
    }
    auto place = [&](QWidget* c) { return QRect(c->mapTo(w.client, QPoint(0, 0)), c->size()); };
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(place(shown[i]).intersects(place(shown[j])))
                << shown[i]->objectName().toStdString() << " covers " << shown[j]->objectName().toStdString();
    // The charts and grids may be larger than the view: the rest is brought into it whole.
    auto* scroll = qobject_cast<QScrollArea*>(w.centralWidget());
    const QSize view = scroll ? scroll->viewport()->size() : w.client->size();
    for (QWidget* c : shown)
        if (c->width() <= view.width() && c->height() <= view.height())
            ExpectReachable(w, c->objectName().toUtf8().constData());
}

class OnScreen : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // The small-screen run names the area it asks for: make sure it got it.
        const QByteArray asked = qgetenv("DUNMOR_TEST_AREA");
        if (!asked.isEmpty()) {
            EXPECT_EQ(QString("%1x%2").arg(Area().width()).arg(Area().height()), QString(asked));
        }
    }
};

// The smallest size is 9600 x 7200 twips where the area holds it and the area's size where it
// does not; the window, with the edit view's buttons and class options, lies inside the area,
// and what shut-down stores places it there again.
TEST_F(OnScreen, MainWindowAndWhatItStores)
{
    frmMain& w = main();
    const QSize extra = w.frameGeometry().size() - w.size();
    const QSize least = QSize(TwipsToPixelsX(9600), TwipsToPixelsY(7200)).boundedTo(Area().size());
    EXPECT_EQ(w.minimumSize() + extra, least);
    ExpectInsideTheArea(&w, "at start");
    find<QRadioButton>(&w, "opHalf")->setChecked(true);  // opens the edit view
    ASSERT_TRUE(w.frEdit->isVisible());
    for (const char* name : {"cmdEok", "cmdGraph", "opHalf", "opFull", "opNon"}) ExpectReachable(w, name);
    w.resize(1, 1);  // no smaller than the least
    EXPECT_EQ(w.frameGeometry().size(), least);

    w.Form_Unload();
    const QRect stored(TwipsToPixelsX(Stored("MainLeft").toDouble()), TwipsToPixelsY(Stored("MainTop").toDouble()),
                       TwipsToPixelsX(Stored("MainWidth").toDouble()), TwipsToPixelsY(Stored("MainHeight").toDouble()));
    EXPECT_TRUE(Area().contains(stored)) << stored.width() << "x" << stored.height();
}

// Where the area is smaller than the window's least size, the client keeps that size and
// scrolls: the controls of the edit view (New) and of the analysis view (the half-phi sample
// analysed) keep their places apart, and each can be scrolled into view.
TEST_F(OnScreen, ControlsApartAndReachableInBothViews)
{
    frmMain& w = main();
    w.mnuFileNew->trigger();
    ASSERT_TRUE(w.frEdit->isVisible());
    {
        SCOPED_TRACE("edit view");
        ExpectApartAndReachable(w, {"Text1", "Text2", "Text3", "opLN", "opDunfra", "opDunmor", "cmdEok", "cmdGraph",
                                    "chkTare", "cmdClear", "opHalf", "opFull", "opNon", "txtEwt", "labTotal", "cmd100",
                                    "Label17", "labCoarse", "HScroll2", "gridData", "graphDat"});
    }

    Use(HalfSample());
    w.EditData();
    if (OffersNormalising(w.doc.data.wtot)) dialogs().QueueAnswer(kAnswerYes);
    w.edit().cmdEok->setEnabled(true);  // as opening the file leaves it
    w.edit().cmdEok->click();
    dialogs().clear();
    ASSERT_TRUE(w.frCalc->isVisible());
    SCOPED_TRACE("analysis view");
    ExpectApartAndReachable(w, {"gridSubs", "txtSub", "HScroll1", "cmdTrun", "cmdOpt", "cmdSubtract", "frStats",
                                "cmdStats", "cmdCalcret", "graphFit", "cmdDat", "cmdP1", "cmdP2", "cmdP3", "cmdP4",
                                "cmdP5", "cmdP6", "cmdPCom", "cmdPSub", "cmdPClear"});
}

// A stored place from a larger screen is fitted into the area, at least at the smallest size.
TEST_F(OnScreen, StoredPlaceFromALargerScreen)
{
    main().Form_Unload();
    for (const char* name : {"MainLeft", "MainTop"}) Store(name, "3000");
    Store("MainWidth", "30000");
    Store("MainHeight", "20000");
    frmMain& w = Start();
    ExpectInsideTheArea(&w, "stored place");
    EXPECT_GE(w.frameGeometry().width(), std::min(TwipsToPixelsX(9600), Area().width()));
}

// Each window centred or placed over its caller, opened as the user opens it.
TEST_F(OnScreen, WindowsCentredOverTheirCallers)
{
    Use(HalfSample());
    struct Case {
        const char* what;
        std::function<QWidget*()> open;
    };
    const Case cases[] = {
        {"cumulative window", [&]() -> QWidget* {
             main().OpenCumulative();
             return main().ExistingCumulative();
         }},
        {"statistics window", [&]() -> QWidget* {
             main().ExistingCumulative()->cmdStats->click();
             return main().ExistingStats();
         }},
        {"print window over the statistics", [&]() -> QWidget* {
             main().ExistingStats()->cmdPrint->click();
             return main().ExistingPrint();
         }},
        {"print window over the main window", [&]() -> QWidget* {
             main().ExistingPrint()->cmdCancel->click();
             main().ExistingStats()->close();
             main().ExistingCumulative()->close();
             Flush();
             main().mnuFilePrintData_Click();
             return main().ExistingPrint();
         }},
    };
    for (const Case& c : cases) ExpectInsideTheArea(c.open(), c.what);
}

TEST_F(OnScreen, AboutBoxAndUpdateWindow)
{
    Flush();
    bool checked = false;
    {
        const test::WhenModal<frmAbout> about([&](frmAbout* box) {
            ExpectInsideTheArea(box, "about box");
            checked = true;
        });
        main().mnuHelpAbout->trigger();
    }
    EXPECT_TRUE(checked);

    // The settings-migration window, centred on the screen while its log runs.
    services().clock.pause = [](int) {};
    frmUpdate u(services());
    bool ended = false;
    QTimer ok;
    QObject::connect(&ok, &QTimer::timeout, [&] {
        if (!u.cmdOK->isEnabled() || ended) return;
        ended = true;
        ExpectInsideTheArea(&u, "update window");
        u.cmdOK->click();
    });
    ok.start(5);
    u.RegUpdate();
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace dunmor::test
