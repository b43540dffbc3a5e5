// The about window: the start-up splash and its timer, the update reminder and the update
// command, the full box from Help > About, the software notice and the support e-mail.
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "ModalWait.h"
#include "frmMain_Fixture.h"
#include "ScriptedShellRequests.h"
#include "platform/Twips.h"
#include "windows/shell/frmAbout.h"
#include "windows/shell/frmAboutSoft.h"

namespace dunmor::test {
namespace {

// A fixed "today" that SetUp hands to the clock service. Stored update dates and the day counts
// built by DaysAgo then come out the same whenever the tests run.
const QDate kToday(2026, 6, 15);

// A left-button click as the user makes it: press and release at a point of the widget.
void Click(QWidget* w, QPoint at = QPoint(-1, -1))
{
    // Any negative x means no point was given, and the click falls back to the centre of the
    // widget's own rectangle, which lies inside the widget whatever its size.
    if (at.x() < 0) at = w->rect().center();
    // Both events go through sendEvent, which delivers them at once. Any handler the click
    // triggers, such as unloading the splash, has therefore run before Click returns. The release
    // carries NoButton because no button is held after it.
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Only a press is sent, with no release and no modifier, so the tests rely on the window acting on
// the press alone.
void Key(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Each of left, top, width and height is converted on its own axis, so the expected rectangles
// round the way the form's twip layout does. At 15 twips a pixel (96 dots per inch), TwRect(120,
// 120, 540, 540) is a 36-pixel square at (8, 8).
QRect TwRect(double l, double t, double w, double h)
{
    return QRect(TwipsToPixelsX(l), TwipsToPixelsY(t), TwipsToPixelsX(w), TwipsToPixelsY(h));
}

// The fixture scripts the shell's open requests, freezes the clock and records every wait and
// sound. This lets each test drive the splash tick by tick and check what the user would see and
// hear.
class AboutTest : public MainWindowTest {
protected:
    // The base SetUp runs first because the services that the shell, clock and sounds are wired to
    // come from it.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        shell_ = std::make_unique<ScriptedShellRequests>(services());
        // With real timers off, the splash timer never fires by itself. The tests call
        // Timer1_Timer directly, as TickUntilGone does.
        services().clock.realTimers = false;
        // Each requested delay is recorded together with the number of message boxes shown so far.
        // A test can then tell whether a box came before or after the wait:
        // ReminderYesRunsTheUpdate expects exactly one box at its 2000 ms wait.
        services().clock.wait = ([this](int ms) {
            waits.push_back(ms);
            boxesAtWait = dialogs().shown().size();
        });
        services().clock.today = [] { return kToday; };
        // Sound names are appended in the order they are played, so tests compare whole sequences.
        services().sounds.SetListener([this](const QString& name) { sounds << name; });
    }
    // The base TearDown closes the main window while the scripted shell still exists; shell_ is
    // released only afterwards.
    void TearDown() override
    {
        MainWindowTest::TearDown();
        shell_.reset();
    }

    ScriptedShellRequests& shell() { return *shell_; }
    // The text gives a day that many days before kToday, written by DateText just as the program
    // stores "UpdateDate". DaysAgo(31) is one day past the 30-day limit of the reminder.
    static QString DaysAgo(int days) { return DateText(kToday.addDays(-days)); }

    // Ticks the splash timer until the splash is gone (at most 20 ticks); returns the ticks.
    int TickUntilGone()
    {
        // The window pointer is read afresh on every pass because the tick that unloads the splash
        // clears it, and that ends the loop. If the splash never goes, the cap returns 21. A test
        // expecting 11 then fails instead of hanging.
        int n = 0;
        while (frmAbout* f = main().aboutRun.window.data()) {
            if (++n > 20) break;
            f->Timer1_Timer();
        }
        return n;
    }

    // Delays passed to the clock's wait hook, in call order.
    std::vector<int> waits;
    // Message boxes that had been shown at the most recent wait.
    size_t boxesAtWait = 0;
    QStringList sounds;

private:
    // The shell is owned here so that it can outlive the base TearDown.
    std::unique_ptr<ScriptedShellRequests> shell_;
};

TEST(AboutTexts, VersionAndDates)
{
    // The minor number is padded to two digits and the revision to four: 1, 5, 42 gives
    // "1.05.0042". Longer numbers keep all their digits, as 12345 shows.
    EXPECT_EQ(VersionText(1, 5, 42), "1.05.0042");
    EXPECT_EQ(VersionText(12, 10, 12345), "12.10.12345");

    // The date part of month/day/year date-and-time texts, whatever the digits of month and day.
    for (auto [in, out] : std::vector<std::pair<QString, QString>>{{"1/5/2026 1:02:03 PM", "1/5/2026"},
                                                                   {"1/15/2026 1:02:03 PM", "1/15/2026"},
                                                                   {"12/5/2026 1:02:03 PM", "12/5/2026"},
                                                                   {"12/15/2026 1:02:03 PM", "12/15/2026"},
                                                                   {"", ""}})
        EXPECT_EQ(DatePart(in), out) << in.toStdString();

    // DateText writes month-day-year with two-digit month and day and hyphens between them.
    // ReadDateText accepts only that form. It gives no value for an empty text, a year-first or
    // slash-separated date, month 13 or a word.
    EXPECT_EQ(DateText(QDate(2026, 3, 7)), "03-07-2026");
    EXPECT_EQ(ReadDateText("03-07-2026"), QDate(2026, 3, 7));
    for (const char* bad : {"", "2026-03-07", "13-01-2026", "soon", "03/07/2026"})
        EXPECT_FALSE(ReadDateText(bad).has_value()) << bad;
}

TEST_F(AboutTest, SplashAtStartUp)
{
    frmMain& w = Start();
    frmAbout* f = main().aboutRun.window.data();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(f->Compact());
    // The compact height is 200 twips greater when SysUtil reports WinXP.
    EXPECT_EQ(f->HeightTw(), SysUtil().WindowsName() == "WinXP" ? 3560 : 3360);
    EXPECT_TRUE(f->TimerOn());
    EXPECT_EQ(f->splashTimer->interval(), 100);
    EXPECT_EQ(f->windowTitle(), "About Pexor Dunmor");
    EXPECT_EQ(f->lblTitle->text(), "Pexor Dunmor");
    EXPECT_EQ(f->lblVersion->text(), "Version: 1.00.0000*");
    EXPECT_EQ(f->lblDescription->text(), AppDescription);
    EXPECT_EQ(f->lblDate->text(), "");  // no program file in the program folder
    // The splash ends just below the lower separator: the buttons lie outside it.
    EXPECT_LE(f->height(), TwipsToPixelsY(3120));
    // The lower bound keeps the description and platform lines, which end near 2900 twips, inside
    // the splash.
    EXPECT_GT(f->height(), TwipsToPixelsY(2940));
    // No "Update" value is stored before Start, and the splash leaves it at "0", the unchecked
    // box.
    EXPECT_EQ(Stored("Update"), "0");
    EXPECT_TRUE(sounds.isEmpty());

    // Every control at its place.
    struct Place {
        QWidget* control;
        double l, t, w, h;
    };
    for (const Place& p : {Place{f->iconPicture, 120, 120, 540, 540}, Place{f->lblTitle, 840, 120, 3885, 348},
                           Place{f->lblVersion, 840, 540, 1725, 225}, Place{f->lblDate, 2640, 540, 2115, 195},
                           Place{f->authorLine, 870, 780, 4725, 255}, Place{f->rightsLine, 840, 1020, 4725, 195},
                           Place{f->lblDescription, 180, 1780, 5385, 810}, Place{f->platformLine, 180, 2640, 5415, 255},
                           Place{f->lblDisclaimer, 180, 3120, 3870, 1605}, Place{f->cmdOK, 4140, 3120, 1440, 255},
                           Place{f->chkUp, 4140, 3720, 255, 255}, Place{f->cmdUp, 4380, 3720, 1215, 255},
                           Place{f->cmdSysInfo, 4140, 4020, 1440, 255}, Place{f->cmdSoft, 4140, 4320, 1455, 255},
                           Place{f->lblDisclaimer1, 180, 4680, 5355, 1035}, Place{f->webLogo, 480, 5820, 4800, 1500},
                           Place{f->webLink, 480, 7380, 4815, 255}})
        EXPECT_EQ(p.control->geometry(), TwRect(p.l, p.t, p.w, p.h)) << p.control->objectName().toStdString();
    // The program's icon in its corner.
    EXPECT_FALSE(f->iconPicture->pixmap().isNull());
    // On the splash the update box and the update button cannot be used.
    EXPECT_FALSE(f->chkUp->isEnabled());
    EXPECT_FALSE(f->cmdUp->isEnabled());
    EXPECT_TRUE(f->cmdOK->isDefault());
    // BitmapCursor means a cursor made from a custom picture rather than a standard shape.
    EXPECT_EQ(f->cmdOK->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(f->webLink->cursor().shape(), Qt::BitmapCursor);

    // The picture is saved for a person to look at; nothing checks the file.
    f->grab().save("/tmp/about-splash.png");

    // Ten ticks keep it up; the eleventh unloads it. Without "Update" = "1" no reminder.
    for (int i = 0; i < 10; ++i) f->Timer1_Timer();
    // After ten ticks the same window is still registered and visible.
    EXPECT_EQ(main().aboutRun.window.data(), f);
    EXPECT_TRUE(f->isVisible());
    f->Timer1_Timer();
    // The eleventh tick clears the registered window but leaves ticks at 11 and shown set, so the
    // run stays recorded after the unload.
    EXPECT_EQ(main().aboutRun.window.data(), nullptr);
    EXPECT_EQ(main().aboutRun.ticks, 11);
    EXPECT_TRUE(main().aboutRun.shown);
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(Stored("UpdateDate"), DateText(kToday));  // the box was unchecked
    EXPECT_TRUE(sounds.isEmpty());                      // the splash closes silently
    EXPECT_TRUE(w.isEnabled());
}

// An empty file named like the running executable is created in the program folder with a chosen
// modification time. The splash's date label then shows only the date part of that time, in
// month/day/year without leading zeros.
TEST_F(AboutTest, ProgramFileDate)
{
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QFile file(prog() + exe);
    // The file is first opened write-only to create it, then reopened, because setFileTime needs
    // an open file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QDateTime when(QDate(2026, 1, 5), QTime(14, 3, 4));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();
    Start();
    EXPECT_EQ(main().aboutRun.window.data()->lblDate->text(), "1/5/2026");
}

// A reminder appears only when "Update" is "1" and a readable stored date is more than 30 days
// old. With 31 days a reminder appears, with exactly 30 it does not. Answering No keeps the old
// date. A missing, unreadable or empty date, or any "Update" other than "1", stamps today's date
// without asking.
TEST_F(AboutTest, UpdateReminderAfterTheSplash)
{
    struct Case {
        const char* update;
        std::optional<QString> date;  // stored "UpdateDate", none for missing
        bool reminder;
        QString storedAfter;
    };
    const QString today = DateText(kToday);
    for (const Case& c : {Case{"1", std::nullopt, false, today}, Case{"1", DaysAgo(31), true, DaysAgo(31)},
                          Case{"1", DaysAgo(30), false, DaysAgo(30)}, Case{"1", QString("soon"), false, today},
                          Case{"1", QString(""), false, today}, Case{"0", DaysAgo(400), false, today},
                          Case{"2", DaysAgo(400), false, today}}) {  // a value the box cannot take
        SCOPED_TRACE(std::string(c.update) + " " + c.date.value_or("(none)").toStdString());
        Store("Update", c.update);
        if (c.date) Store("UpdateDate", *c.date);  // the first case runs on a fresh store
        // An answer is queued only for the case that expects a box.
        if (c.reminder) dialogs().QueueAnswer(kAnswerNo);
        Start();
        // Each case takes eleven ticks, so the reminder runs within the unloading tick and does
        // not delay it.
        EXPECT_EQ(TickUntilGone(), 11);
        ASSERT_EQ(dialogs().shown().size(), c.reminder ? 1u : 0u);
        if (c.reminder) {
            EXPECT_EQ(dialogs().last().text,
                      "Its been over 30 days since you last checked for an update.\r\nDo you wish to do it now?");
            EXPECT_EQ(dialogs().last().buttons, MsgButtons::YesNo);
            EXPECT_EQ(dialogs().last().icon, MsgIcon::Question);
            EXPECT_EQ(dialogs().last().title, "Pexor Dunmor");
        }
        EXPECT_EQ(Stored("UpdateDate"), c.storedAfter);
        EXPECT_TRUE(shell().opened().empty());
        // The main window is closed and the boxes cleared so that the next case starts with a
        // fresh Start. The stored values carry over and are overwritten at the top of each case.
        main().close();
        dialogs().clear();
    }
}

// Answering Yes minimizes the main window and opens the update page once. It waits 2000 ms, then
// shows the version in a plain OK box. The splash is unloaded and today's date is stored.
TEST_F(AboutTest, ReminderYesRunsTheUpdate)
{
    Store("Update", "1");
    Store("UpdateDate", DaysAgo(45));
    dialogs().QueueAnswer(kAnswerYes);
    frmMain& w = Start();
    TickUntilGone();
    EXPECT_TRUE(w.isMinimized());
    ASSERT_EQ(shell().opened().size(), 1u);
    EXPECT_EQ(shell().opened()[0], "https://www.pexor.example/updates/Dunmor.htm");
    EXPECT_EQ(waits, std::vector<int>{2000});
    EXPECT_EQ(boxesAtWait, 1u);  // the version comes after the wait
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_EQ(dialogs().last().text, "Your Version: 1.00.0000");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::None);
    EXPECT_EQ(dialogs().last().buttons, MsgButtons::OK);
    EXPECT_EQ(main().aboutRun.window.data(), nullptr);
    EXPECT_EQ(Stored("UpdateDate"), DateText(kToday));
    // The main window is restored before closing so that the second Start begins from a normal
    // window.
    w.showNormal();
    w.close();

    // No browser: the warning, and the window unloads all the same.
    Store("UpdateDate", DaysAgo(45));
    dialogs().clear();
    dialogs().QueueAnswer(kAnswerYes);
    shell().QueueResult(false);
    waits.clear();
    Start();
    TickUntilGone();
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_EQ(dialogs().last().text, "Internet browser program not available");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Exclamation);
    // When the browser is missing, its warning replaces both the wait and the version box.
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(main().aboutRun.window.data(), nullptr);
}

// Clicks on the named controls, found by object name, unload the splash before any tick. The
// reminder never runs, even with a 60-day-old date.
TEST_F(AboutTest, ClicksAndKeysOnTheSplash)
{
    Store("Update", "1");
    // A label, the icon or the logo: unloaded at once, the reminder never runs.
    for (const char* name : {"lblDescription", "Picture1", "Label2", "Image1"}) {
        Store("UpdateDate", DaysAgo(60));
        Start();
        frmAbout* f = main().aboutRun.window.data();
        ASSERT_NE(f, nullptr);
        Click(f->findChild<QWidget*>(name));
        EXPECT_EQ(main().aboutRun.window.data(), nullptr) << name;
        EXPECT_TRUE(dialogs().shown().empty()) << name;
        EXPECT_TRUE(shell().opened().empty()) << name;
        main().close();
    }
    // Enter and Esc press OK.
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        Start();
        // Each key goes to the form itself, and either one unloads the splash with no box shown.
        Key(main().aboutRun.window.data(), key);
        EXPECT_EQ(main().aboutRun.window.data(), nullptr) << key;
        EXPECT_TRUE(dialogs().shown().empty());
        main().close();
    }
    // The background: hidden now, the next tick runs the reminder and unloads it.
    Store("UpdateDate", DaysAgo(60));
    dialogs().QueueAnswer(kAnswerNo);
    Start();
    frmAbout* f = main().aboutRun.window.data();
    f->Timer1_Timer();
    const QPoint blank(TwipsToPixelsX(60), TwipsToPixelsY(1400));
    // This checks that the chosen point hits no child, so the click really lands on the form's
    // background.
    ASSERT_EQ(f->childAt(blank), nullptr);
    Click(f, blank);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(main().aboutRun.window.data(), f);
    f->Timer1_Timer();
    EXPECT_EQ(main().aboutRun.window.data(), nullptr);
    EXPECT_EQ(main().aboutRun.ticks, 2);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().buttons, MsgButtons::YesNo);
}

// A name shorter than five characters brings "Full name required!" and opens no mail. The next
// prompt proposes the previous entry.
TEST_F(AboutTest, SupportEmailAsksForTheNameOncePerRun)
{
    frmMain& w = Start();
    dialogs().QueueInput(QString("Ann"));
    w.mnuHelpPX->trigger();
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_TRUE(dialogs().shown()[0].input);
    EXPECT_EQ(dialogs().shown()[0].text, "Please enter your full name (5 characters or more):");
    EXPECT_EQ(dialogs().shown()[0].title, "Pexor Dunmor");
    EXPECT_EQ(dialogs().shown()[0].proposed, "");
    EXPECT_EQ(dialogs().last().text, "Full name required!");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(shell().opened().empty());

    // Asked again, proposing the short name; a name with "&", "?" and "#" stays in the body.
    const QString name = "Ann Lee & Co?cc=x@y.example#z";
    dialogs().clear();
    dialogs().QueueInput(name);
    w.mnuHelpPX->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].proposed, "Ann");
    ASSERT_EQ(shell().opened().size(), 1u);
    const QString link = shell().opened()[0];
    EXPECT_TRUE(link.startsWith("mailto:support@pexor.example?subject="));
    EXPECT_EQ(link.count('?'), 1);
    EXPECT_EQ(link.count('&'), 1);
    EXPECT_EQ(link.count('#'), 0);
    // The link is split after its first "?" at every "&". This yields exactly two fields only
    // because the name's own characters are encoded.
    const QStringList fields = link.section('?', 1).split('&');
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(QUrl::fromPercentEncoding(fields[0].toUtf8()), "subject=Pexor Dunmor Help");
    EXPECT_EQ(QUrl::fromPercentEncoding(fields[1].toUtf8()), "body=Re: Pexor Dunmor (1.00.0000) Help for " + name);

    // Later in the run: no prompt. No mail program: its warning.
    dialogs().clear();
    shell().QueueResult(false);
    w.mnuHelpPX->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "Email program not available");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(shell().opened().size(), 2u);
}

// Help > About reuses the splash window still on screen and turns it into the full box. The main
// window is moved partly off the top-left, and the box's frame is pulled back to the screen's
// corner. The checks run inside the callback while the box is modal, and ran shows that they did.
TEST_F(AboutTest, FullBoxAndNoticePulledInsideTheScreen)
{
    frmMain& w = Start();
    ASSERT_NE(main().aboutRun.window.data(), nullptr);  // the splash is still up: it gives way
    const QRect screen = w.screen()->geometry();
    w.MoveTwips(-3000, -2500, 9600, 7200);
    sounds.clear();
    bool ran = false;
    const WhenModal<frmAbout> full([&](frmAbout* f) {
        ASSERT_NE(f, nullptr);
        ran = true;
        EXPECT_EQ(main().aboutRun.window.data(), f);
        EXPECT_FALSE(f->Compact());
        EXPECT_EQ(f->HeightTw(), 7680);
        EXPECT_EQ(f->height(), TwipsToPixelsY(7680));
        EXPECT_EQ(f->frameGeometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(w.windowTitle(), "Pexor Dunmor");
        // Opening the full box plays "RestoreUp" once; closing it plays "RestoreDown".
        EXPECT_EQ(sounds, QStringList{"RestoreUp"});
        f->grab().save("/tmp/about-full.png");

        // Clicks in the full box: the description does nothing, the logo opens the web page,
        // the author line the support e-mail (titled for help).
        Click(f->lblDescription);
        // Unlike on the splash, a click on the background leaves the full box up.
        Click(f, QPoint(TwipsToPixelsX(60), TwipsToPixelsY(1400)));
        EXPECT_TRUE(f->isVisible());
        Click(f->webLink);
        ASSERT_EQ(shell().opened().size(), 1u);
        EXPECT_EQ(shell().opened()[0], "https://www.pexor.example/");
        // The failed open request makes the logo click show the browser warning instead of opening
        // the page.
        shell().QueueResult(false);
        Click(f->webLogo);
        EXPECT_EQ(dialogs().last().text, "Internet browser program not available");
        dialogs().QueueInput(QString("Robin Reed"));
        Click(f->authorLine);
        // The last box is the name prompt, because the mail opens without any further box. Its
        // title has the word Help added.
        EXPECT_EQ(dialogs().shown()[dialogs().shown().size() - 1].title, "Pexor Dunmor Help");
        EXPECT_TRUE(shell().opened().back().startsWith("mailto:"));

        // The notice, pulled inside the screen as well.
        sounds.clear();
        const WhenModal<frmAboutSoft> notice([&](frmAboutSoft* n) {
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->windowTitle(), "Pexor Dunmor Software Notice");
            EXPECT_EQ(n->frameGeometry().topLeft(), QPoint(0, 0));
            EXPECT_TRUE(n->windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_EQ(n->labName->text(), "Dunmor");
            // On the statement's last line (630 twips down with the designed line spacing).
            EXPECT_EQ(n->labName->x(), TwipsToPixelsX(1860));
            EXPECT_EQ(n->labName->y(),
                      n->releaseStatement->y() + 2 * QFontMetrics(n->releaseStatement->font()).lineSpacing());
            // The release reference follows the name, 40 twips apart, on its line.
            const int gap = TwipsToPixelsX(40);
            // A one-pixel tolerance allows for rounding the 40-twip gap.
            EXPECT_NEAR(n->labRelease->x(), n->labName->geometry().right() + 1 + gap, 1);
            EXPECT_NEAR(n->labReleaseValue->x(), n->labRelease->geometry().right() + 1 + gap, 1);
            EXPECT_EQ(n->labReleaseValue->y(), n->labName->y());
            EXPECT_EQ(n->cmdOK->geometry(), TwRect(2775, 3240, 1635, 255));
            EXPECT_EQ(sounds, (QStringList{"RestoreUp", "Maximize"}));
            n->grab().save("/tmp/about-notice.png");
            n->cmdOK->click();
            // The notice adds "Maximize" on opening and "Minimize" then "RestoreDown" on closing.
            EXPECT_EQ(sounds, (QStringList{"RestoreUp", "Maximize", "Minimize", "RestoreDown"}));
        });
        // The notice's callback closes it with OK, so this click returns before the full box is
        // closed.
        f->cmdSoft->click();
        sounds.clear();
        // The sounds are cleared first so that only the full box's own closing sound is compared.
        f->cmdOK->click();
        EXPECT_EQ(sounds, QStringList{"RestoreDown"});
    });
    w.mnuHelpAbout->trigger();
    EXPECT_TRUE(ran);
    EXPECT_EQ(main().aboutRun.window.data(), nullptr);
    EXPECT_EQ(w.windowTitle(), "Pexor Dunmor");

    // Off the other corner: the box's right and bottom edges meet the screen's.
    w.MoveTwips(PixelsToTwipsX(screen.width()) - 2000, PixelsToTwipsY(screen.height()) - 1500, 9600, 7200);
    const WhenModal<frmAbout> corner([&](frmAbout* modal) {
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->frameGeometry().right() + 1, screen.width());
        EXPECT_EQ(modal->frameGeometry().bottom() + 1, screen.height());
    });
    w.mnuHelpAbout->trigger();
}

}  // namespace
}  // namespace dunmor::test
