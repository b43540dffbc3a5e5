/*
 * Builds and runs the about window in two forms chosen by the shared AboutRun. While run.shown is
 * false it loads as a compact splash whose 100 ms timer hides it, runs the 30-day update reminder
 * and unloads it. Once any showing has unloaded, run.shown stays true and later windows are the
 * full box. The constructor lays out the controls in twips, then Form_Load fills them, picks size
 * and placement and starts the sound or timer. Every way of closing ends in closeEvent and the
 * once-only Form_Unload, which marks the run as shown and re-enables the main window.
 */
#include "windows/shell/frmAbout.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <cmath>

#include "common/AppInfo.h"
#include "common/RunError.h"
#include "platform/AppSettings.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "platform/ScreenArea.h"
#include "platform/Twips.h"
#include "windows/common/ProgramWide.h"
#include "windows/common/Controls.h"
#include "windows/common/Step.h"
#include "windows/shell/MakerTexts.h"
#include "windows/shell/frmAboutSoft.h"

namespace dunmor {

using namespace ui;

namespace {

// Designed outer size of the full box; the window starts at kFullHeight and only the splash step
// in Form_Load cuts it to kCompactClient.
constexpr double kWidth = 5745;        // twips
constexpr double kFullHeight = 7680;
// The splash shows the part above the lower separator: its client area ends just below it.
constexpr double kCompactClient = 2985;


// Lets pending events run, user input included, so after it returns a handler may find the window
// closed or already deleted.
void Yield() { QCoreApplication::processEvents(); }


void SetFore(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// One line of an etched separator, one pixel high.
QFrame* LineOf(QWidget* parent, const char* name, QPalette::ColorRole role, double x1, double x2, double y)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, parent->palette().color(role));
    line->setPalette(p);
    line->setGeometry(TwipsToPixelsX(x1), TwipsToPixelsY(y), TwipsToPixelsX(x2 - x1), 1);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);  // a click there is on the background
    return line;
}

// The maker's logo: the name on a blue band with a line of grains.
QPixmap MakerLogo(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, h);
    band.setColorAt(0, QColor(20, 60, 170));
    band.setColorAt(1, QColor(0, 20, 90));
    p.setBrush(band);
    p.setPen(Qt::NoPen);
    // The band is inset 2 px on each side with 12 px corners; the nine grains sit at 10% to 90% of
    // the width on 78% of the height, with radii cycling 3, 5 and 7 px.
    p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 12, 12);
    p.setBrush(QColor(230, 190, 90));
    for (int i = 0; i < 9; ++i) {
        const double r = 3 + (i % 3) * 2;
        p.drawEllipse(QPointF(w * (0.1 + 0.1 * i), h * 0.78), r, r);
    }
    QFont f = WindowFont(28, true);
    f.setFamilies({"Arial", "Liberation Sans", "Nimbus Sans", "Helvetica"});
    // The font follows the pixmap height: a logo 100 px high gets a 45 px font.
    f.setPixelSize(h * 45 / 100);
    f.setLetterSpacing(QFont::PercentageSpacing, 120);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, h * 0.05, w, h * 0.6), Qt::AlignCenter, "PEXOR");
    return pm;
}

// The pointer over the buttons and the logo: a pointing hand.
QCursor HandPointer()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.moveTo(9, 1);
    hand.lineTo(12, 1);
    hand.lineTo(13, 12);
    hand.lineTo(22, 13);
    hand.lineTo(25, 16);
    hand.lineTo(24, 26);
    hand.lineTo(20, 30);
    hand.lineTo(10, 30);
    hand.lineTo(3, 19);
    hand.lineTo(5, 17);
    hand.lineTo(8, 19);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1.4));
    p.setBrush(QColor(255, 230, 160));
    p.drawPath(hand);
    p.drawLine(QPointF(16, 13.5), QPointF(16, 19));
    p.drawLine(QPointF(19.5, 13.5), QPointF(19.5, 19));
    // The hot spot (10, 1) is the fingertip at the top of the drawn path, so a click lands where
    // the finger points.
    return QCursor(pm, 10, 1);
}

// A clock.wait supplied by the services takes over entirely; otherwise the loop processes events
// until ms have passed, each call blocking at most for the time still left.
void Wait(const Services& services, int ms)
{
    if (services.clock.wait) {
        services.clock.wait(ms);
        return;
    }
    // The windows keep painting; the user's input waits.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents,
                                        static_cast<int>(ms - clock.elapsed()));
}

void BrowserWarning(Dialogs& dialogs) { MsgBox(dialogs, "Internet browser program not available", MsgIcon::Exclamation, MsgButtons::OK, kProgramTitle); }

}  // namespace

// ---- Program-wide helpers ----

QString VersionText(int major, int minor, int revision)
{
    // Minor is padded to two digits and revision to four: (2, 3, 45) gives "2.03.0045"; wider
    // numbers are kept whole, not cut.
    return QString::number(major) + "." + QString::number(minor).rightJustified(2, '0') + "." +
           QString::number(revision).rightJustified(4, '0');
}

QString AppVersion() { return VersionText(kVersionMajor, kVersionMinor, kVersionRevision); }

// The C locale keeps the stored text the same whatever the user's locale; months and days below 10
// get a leading zero.
QString DateText(const QDate& date) { return QLocale::c().toString(date, "MM-dd-yyyy"); }

std::optional<QDate> ReadDateText(const QString& text)
{
    // Surrounding blanks are trimmed first; any other order, separator or an impossible day gives
    // nullopt.
    const QDate d = QDate::fromString(text.trimmed(), "MM-dd-yyyy");
    if (!d.isValid()) return std::nullopt;
    return d;
}

QString DatePart(const QString& dateTimeText)
{
    // Only the first ten characters count, then slashes at 1-based positions 2, 4 and 5 give the
    // date's length: m/d/yyyy keeps 8 characters, m/dd/yyyy and mm/d/yyyy keep 9, mm/dd/yyyy keeps
    // all 10.
    QString s = dateTimeText.left(10);
    // True when s reaches position pos and the character there is a slash.
    auto at = [&](int pos) { return s.size() >= pos && s[pos - 1] == '/'; };  // 1-based
    if (at(2)) {
        s = s.left(9);
        if (at(4)) s = s.left(8);
    } else if (at(5)) {
        s = s.left(9);
    }
    return s;
}

QString ProgramFileDate(const QString& path)
{
    const QFileInfo info(path);
    // A missing path or a folder gives an empty text, which leaves the date label blank.
    if (!info.isFile()) return QString();
    // Month/day/year comes first in the C locale, so DatePart can cut the time off by counting
    // slashes.
    return DatePart(QLocale::c().toString(info.lastModified(), "M/d/yyyy h:mm:ss AP"));
}

QString SupportMailLink(const QString& name)
{
    const QString title = kProgramTitle;
    const QString subject = title + " Help";
    const QString body = "Re: " + title + " (" + AppVersion() + ")" + " Help for " + name;
    // Percent-encoding turns a name such as "A&B" into "A%26B".
    return "mailto:" + QString(maker::kSupportAddress) + "?subject=" +
           QString::fromLatin1(QUrl::toPercentEncoding(subject)) + "&body=" +
           QString::fromLatin1(QUrl::toPercentEncoding(body));
}

QString UpdatePage() { return QString(maker::kUpdateFolder) + AppName + ".htm"; }

void SupportEmail(Services& services, AboutRun& run, QWidget* owner, const QString& title)
{
    // A name of 5 or more characters from an earlier call in this run is reused without asking;
    // "Ann" is asked again, and Cancel yields an empty name that fails the check below.
    if (run.userFullName.size() < 5) {
        run.userFullName = InputBox(services.dialogs(), "Please enter your full name (5 characters or more):", title, run.userFullName)
                           .value_or(QString());
        if (run.userFullName.size() < 5) {
            MsgBox(services.dialogs(), "Full name required!", MsgIcon::Exclamation, MsgButtons::OK, kProgramTitle);
            return;
        }
    }
    // Open reports failure by returning false, and that alone brings the message.
    if (!services.shell().Open(owner, SupportMailLink(run.userFullName)))
        MsgBox(services.dialogs(), "Email program not available", MsgIcon::Exclamation, MsgButtons::OK, kProgramTitle);
}

// ---- The window ----

frmAbout::frmAbout(Services& services, AboutRun& run, QWidget* main)
    : QDialog(main), services_(services), run_(run), main_(main)
{
    // The window registers itself first, so Form_Unload can later clear the entry only while it
    // still points here.
    run_.window = this;
    BuildDesign();
    // Form_Load uses the controls made by BuildDesign, so this order is needed.
    Form_Load();
}

frmAbout::~frmAbout() = default;

void frmAbout::BuildDesign()
{
    setObjectName("frmAbout");
    // Closing deletes the window, which is why handlers that yield or open other windows keep a
    // QPointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(WindowFont(8));
    setFixedSize(TwipsToPixelsX(kWidth), TwipsToPixelsY(kFullHeight));

    auto label = [this](const char* name, double l, double t, double w, double h, const QString& tip = QString()) {
        auto* lab = MakeLabel(this, name, QString(), l, t, w, h, tip);
        lab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lab->setWordWrap(true);
        // Every label, the two disclaimers and the web link included, hands its mouse events to
        // eventFilter, which decides what a click does.
        lab->installEventFilter(this);
        return lab;
    };

    iconPicture = label("Picture1", 120, 120, 540, 540);
    iconPicture->setAlignment(Qt::AlignCenter);
    lblTitle = label("lblTitle", 840, 120, 3885, 348);
    lblTitle->setFont(WindowFont(12, true, true));
    SetFore(lblTitle, Qt::red);
    lblVersion = label("lblVersion", 840, 540, 1725, 225, "Current Version");
    lblDate = label("lblDate", 2640, 540, 2115, 195);
    authorLine = label("Label2", 870, 780, 4725, 255, "Author");
    SetFore(authorLine, Qt::blue);
    rightsLine = label("Label6", 840, 1020, 4725, 195);
    upperRule[0] = LineOf(this, "Line2_0", QPalette::Dark, 180, 5580, 1670);
    upperRule[1] = LineOf(this, "Line2_1", QPalette::HighlightedText, 180, 5580, 1685);
    lblDescription = label("lblDescription", 180, 1780, 5385, 810, "Application description");
    SetFore(lblDescription, Qt::black);
    platformLine = label("Label5", 180, 2640, 5415, 255);
    platformLine->setText("* Runs on Windows 32- and 64-bit platforms");
    lowerRule[0] = LineOf(this, "Line1_0", QPalette::Dark, 120, 5669, 2925);
    lowerRule[1] = LineOf(this, "Line1_1", QPalette::HighlightedText, 180, 5729, 2940);
    lblDisclaimer = label("lblDisclaimer", 180, 3120, 3870, 1605);
    SetFore(lblDisclaimer, Qt::black);
    // One-line labels: centred on their line, so that a taller font is not cut at the foot.
    for (QLabel* one : {lblVersion, lblDate, authorLine, rightsLine, platformLine}) {
        one->setWordWrap(false);
        one->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    cmdOK = MakeButton(this, "cmdOK", "OK", 4140, 3120, 1440, 255, "Click to close this window and return to the program");
    cmdOK->setDefault(true);  // Enter presses it; Esc does too (reject)
    chkUp = new QCheckBox(this);
    chkUp->setObjectName("chkUp");
    Place(chkUp, 4140, 3720, 255, 255);
    chkUp->setToolTip("Check to automatically look for an update every 30 days");
    chkUp->setEnabled(false);
    cmdUp = MakeButton(this, "cmdUp", "Update...", 4380, 3720, 1215, 255, "Check web for update now");
    cmdUp->setEnabled(false);
    cmdSysInfo = MakeButton(this, "cmdSysInfo", "&System Info...", 4140, 4020, 1440, 255, "Click to get system information");
    cmdSoft = MakeButton(this, "cmdSoft", "Software Notice", 4140, 4320, 1455, 255, "View software user notice");
    lblDisclaimer1 = label("lblDisclaimer1", 180, 4680, 5355, 1035, "Disclaimer");

    webLogo = label("Image1", 480, 5820, 4800, 1500, "Click to open the Pexor web page");
    webLogo->setPixmap(MakerLogo(TwipsToPixelsX(4800), TwipsToPixelsY(1500)));
    webLink = label("Label3", 480, 7380, 4815, 255, "Click to open the Pexor web page");
    webLink->setText("Pexor");
    webLink->setFont(WindowFont(9.75, true, true));
    webLink->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetFore(webLink, Qt::blue);

    const QCursor pointer = HandPointer();
    // Only these four get the hand; cmdSoft and the update controls keep the normal pointer.
    for (QWidget* w : {static_cast<QWidget*>(cmdOK), static_cast<QWidget*>(cmdSysInfo), static_cast<QWidget*>(webLogo),
                       static_cast<QWidget*>(webLink)})
        w->setCursor(pointer);

    splashTimer = new QTimer(this);
    splashTimer->setObjectName("Timer1");
    // With 100 ms ticks, the check of ticks <= 10 in Timer1_Timer keeps a visible splash up until
    // the eleventh tick.
    splashTimer->setInterval(100);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    // toggled also fires for a change made in code, so setChecked in Form_Load writes the setting
    // when the stored tick differs from the box's unchecked start.
    connect(chkUp, &QCheckBox::toggled, this, &frmAbout::chkUp_Click);
    connect(cmdUp, &QPushButton::clicked, this, &frmAbout::cmdUp_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    connect(cmdSoft, &QPushButton::clicked, this, &frmAbout::cmdSoft_Click);
    connect(splashTimer, &QTimer::timeout, this, &frmAbout::Timer1_Timer);
}

void frmAbout::Form_Load()
{
    // The maker's texts.
    Step([&] {
        authorLine->setText(maker::kAuthorLine);
        rightsLine->setText(maker::kRightsLine);
        lblDisclaimer->setText(maker::kDisclaimer);
        lblDisclaimer1->setText(maker::kDisclaimer1);
    });
    // The main window's icon.
    Step([&] {
        // Without a main window the icon and the picture stay empty.
        if (!main_) return;
        const QIcon icon = main_->windowIcon();
        setWindowIcon(icon);
        if (!icon.isNull()) iconPicture->setPixmap(icon.pixmap(TwipsToPixelsX(480), TwipsToPixelsY(480)));
    });
    // Caption and title.
    Step([&] {
        setWindowTitle("About " + AppFullName);
        lblTitle->setText(AppFullName);
    });
    // The program file's date.
    Step([&] {
        // Only the running program's file name is kept and looked up in the services' program
        // folder, so the date shown is that of the file there.
        const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        lblDate->setText(ProgramFileDate(QDir(services_.sys.ProgramFolder()).filePath(exe)));
    });
    // Description and version.
    Step([&] { lblDescription->setText(AppDescription); });
    Step([&] { lblVersion->setText("Version: " + AppVersion() + "*"); });
    // The update setting: the box follows it (its Click writes a change), then it is written.
    Step([&] {
        AppSettings settings(services_);
        const std::optional<bool> tick = settings.UpdateTick();
        // A tick that cannot be read throws before the box or the stored value is touched.
        if (!tick) throw RunError("Invalid property value");
        chkUp->setChecked(*tick);
        settings.SetUpdateTick(chkUp->isChecked());
    });
    // The splash is cut to the part above the lower separator.
    Step([&] {
        // Once the run has shown the window, heightTw_ keeps its 7680 default and Compact() stays
        // false.
        if (run_.shown) return;
        // Both values are below 4000, so Compact() becomes true; HeightTw alone tells them apart,
        // while the real size is kCompactClient either way.
        heightTw_ = services_.sys.WindowsName() == "WinXP" ? 3560 : 3360;
        setFixedSize(TwipsToPixelsX(kWidth), TwipsToPixelsY(kCompactClient));
    });
    // Placement: over the main window, or high in the middle of the screen at start-up.
    Step([&] {
        if (main_ && main_->isVisible()) {
            CentreOver(this, main_);
            return;
        }
        EnsureCreated(this);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect s = screen->geometry();
        const QRect w = frameGeometry();
        // x centres the frame; y sets it an eighth of the free height down: a 1080 px screen and a
        // 280 px frame give y = 100.
        PlaceOnScreen(this, QPoint((s.width() - w.width()) / 2, (s.height() - w.height()) / 8));
    });
    // The full box sounds as it opens; the splash starts its closing timer.
    Step([&] {
        if (run_.shown)
            services_.sounds.Play("RestoreUp");
        else
            SetTimer(true);
    });
    // Let it paint before the caller goes on.
    Yield();
}

void frmAbout::SetTimer(bool on)
{
    // timerOn_ is set even with real timers off, so a Timer1_Timer called by hand still runs.
    timerOn_ = on;
    if (on && services_.clock.realTimers)
        splashTimer->start();
    else
        splashTimer->stop();
}

void frmAbout::Unload() { close(); }

void frmAbout::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmAbout::reject() { cmdOK_Click(); }

void frmAbout::Form_Unload()
{
    // closeEvent may come more than once; the flag lets the steps below run only on the first.
    if (unloaded_) return;
    unloaded_ = true;
    SetTimer(false);  // the timer goes with the window
    // A newer window may already hold run_.window, so only this window's own entry is cleared.
    if (run_.window == this) run_.window = nullptr;
    Step([&] {
        if (run_.shown) services_.sounds.Play("RestoreDown");  // the splash closes silently
    });
    // From here on every new frmAbout in this run is the full box, whether this one was the splash
    // or not.
    run_.shown = true;
    Step([&] {
        // While the box is clear, each unload stamps today as the last check date.
        if (!chkUp->isChecked()) AppSettings(services_).SetUpdateDate(DateText(services_.Today()));
    });
    Step([&] {
        // The main window is enabled again on every unload.
        if (main_) main_->setEnabled(true);
    });
}

void frmAbout::Timer1_Timer()
{
    // A tick is ignored while the timer is off, while an earlier tick is still inside its Yield,
    // or after unload.
    if (!timerOn_ || inTick_ || unloaded_) return;
    QPointer<frmAbout> self(this);
    inTick_ = true;
    // Clears inTick_ on every return below, but only if the window still exists, since the Yields
    // can delete it.
    struct Reset {
        QPointer<frmAbout>& w;
        ~Reset()
        {
            if (w) w->inTick_ = false;
        }
    } reset{self};

    // The count lives in AboutRun, so it carries over between windows of the same run.
    ++run_.ticks;
    Yield();
    if (!self || unloaded_) return;
    // While visible, ticks 1 to 10 only count; a window already hidden by Form_Click goes on at
    // once.
    if (isVisible() && run_.ticks <= 10) return;

    SetTimer(false);
    hide();
    Yield();
    if (!self || unloaded_) return;

    // The update reminder.
    try {
        AppSettings settings(services_);
        if (settings.UpdateReminderOn()) {
            const QDate today = services_.Today();
            // The stored date, with today's text as its default, is read and written straight
            // back.
            QString d = settings.UpdateDate(DateText(today));
            settings.SetUpdateDate(d);
            std::optional<QDate> last = ReadDateText(d);
            // An empty or unreadable date counts as today, and today's date takes its place.
            if (!last) {
                d = DateText(today);
                settings.SetUpdateDate(d);
                last = today;
            }
            // More than 30 whole days are needed: 31 days since the stored date asks the question,
            // exactly 30 does not.
            if (last->daysTo(today) > 30) {
                const int answer = MsgBox(services_.dialogs(), 
                    "Its been over 30 days since you last checked for an update.\r\nDo you wish to do it now?",
                    MsgIcon::Question, MsgButtons::YesNo, kProgramTitle);
                if (answer == kAnswerYes) {
                    // cmdUp_Click unloads the window itself, so this path returns before the
                    // Unload below.
                    if (self) cmdUp_Click();  // unloads the window itself
                    return;
                }
            }
        }
    } catch (const RunError&) {
    }
    // Reached when the reminder is off, declined or ended by a RunError; the window then unloads
    // itself.
    if (self) Unload();
}

void frmAbout::mouseReleaseEvent(QMouseEvent* event)
{
    // Only left releases on the dialog's own background arrive here, since eventFilter consumes
    // those on labels.
    if (event->button() == Qt::LeftButton) Form_Click();
    QDialog::mouseReleaseEvent(event);
}

void frmAbout::Form_Click()
{
    // The full box ignores background clicks.
    if (!Compact()) return;
    // Hidden now; the next tick runs the reminder and unloads the window.
    hide();
    Yield();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QDialog::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    // A click on a label belongs to the label, never to the background.
    if (type == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton && w && w->rect().contains(me->position().toPoint())) {
        if (w == webLogo || w == webLink)
            Image1_Click();
        else if (w == authorLine)
            Label2_Click();
        else if (w == iconPicture || w == lblTitle || w == lblVersion || w == lblDate || w == rightsLine ||
                 w == lblDescription || w == platformLine)
            Picture1_Click();
    }
    // Every press, release and double-click on a label is consumed, so unlisted labels such as the
    // disclaimers do nothing and the dialog never sees these as background clicks.
    return true;
}

void frmAbout::CompactClose() { Unload(); }

void frmAbout::Picture1_Click()
{
    // In the full box a click on these labels does nothing.
    if (Compact()) CompactClose();
}

void frmAbout::Label2_Click()
{
    if (Compact()) {
        CompactClose();
        return;
    }
    SupportEmail(services_, run_, this, QString(kProgramTitle) + " Help");
}

void frmAbout::Image1_Click()
{
    if (Compact()) {
        CompactClose();
        return;
    }
    MakerPage();
}

void frmAbout::MakerPage()
{
    if (!services_.shell().Open(this, maker::kWebPage)) BrowserWarning(services_.dialogs());
}

void frmAbout::chkUp_Click()
{
    // Runs on each toggle, so the setting follows the box without waiting for unload.
    Step([&] { AppSettings(services_).SetUpdateTick(chkUp->isChecked()); });
}

void frmAbout::cmdUp_Click()
{
    QPointer<frmAbout> self(this);
    try {
        // Today is stored before the browser opens, so the 30 days restart even when opening
        // fails.
        AppSettings(services_).SetUpdateDate(DateText(services_.Today()));
        if (main_) main_->showMinimized();
        Yield();
        // A refusal throws into the catch, which shows the browser warning instead of the version
        // box.
        if (!services_.shell().Open(self, UpdatePage())) throw RunError("no browser");
        // The pause comes between opening the page and showing the version box.
        Wait(services_, 2000);
        MsgBox(services_.dialogs(), "Your Version: " + AppVersion(), MsgIcon::None, MsgButtons::OK, kProgramTitle);
    } catch (const RunError&) {
        BrowserWarning(services_.dialogs());
    }
    // The window may have been deleted while the browser and the message box ran, so Unload goes
    // through the guard.
    if (self) self->Unload();  // the main window stays minimised
}

void frmAbout::cmdSysInfo_Click() { RunSysInfo(services_); }

void frmAbout::cmdSoft_Click()
{
    // exec blocks until the notice closes; the notice deletes itself then, and the QPointer reads
    // null afterwards.
    QPointer<frmAboutSoft> notice = new frmAboutSoft(services_, main_, this);
    notice->exec();
}

void frmAbout::cmdOK_Click() { Unload(); }

}  // namespace dunmor
