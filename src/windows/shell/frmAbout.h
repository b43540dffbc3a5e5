#pragma once
// The about window. Its first showing of a run is the compact splash of the start-up: modeless,
// held on top by the main window, closing itself after about 1.1 s and then running the
// 30-day update reminder. Every later showing is the full about box of Help > About, with the
// system information, the software notice, the maker's web page and the support e-mail.
#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace dunmor {

class Services;
class frmAbout;

// What the about window keeps for one run of the program, never stored; the main window holds
// it, and its load step starts every run with a fresh one.
struct AboutRun {
    bool shown = false;         // set whenever the about window unloads; until then it is the splash
    QString userFullName;       // the name for the support e-mail, asked for until it has 5 characters
    int ticks = 0;              // ticks of the splash timer in this run
    QPointer<frmAbout> window;  // the window that is loaded, if any
};

// The version as shown: major + "." + minor as "00" + "." + revision as "0000".
QString VersionText(int major, int minor, int revision);
// This program's version in that form.
QString AppVersion();

// The fixed date text of the settings: "MM-dd-yyyy". Reading takes that order and nothing else.
QString DateText(const QDate& date);
std::optional<QDate> ReadDateText(const QString& text);
// The date part of a month/day/year date-and-time text ("12/5/2026 3:04:05 PM" gives "12/5/2026").
QString DatePart(const QString& dateTimeText);
// The date label's text for a program file: its last-modified date, "" when it is missing.
QString ProgramFileDate(const QString& path);

// The support e-mail: asks for the user's name until it has 5 characters, then hands the mail
// link to the mail program; title is the input box's title, owner the caller's window. The
// name is kept in the run's userFullName.
void SupportEmail(Services& services, AboutRun& run, QWidget* owner, const QString& title);
// The mail link for a name: subject and body percent-encoded, so that no text in them can add
// fields to the message.
QString SupportMailLink(const QString& name);
// The update page of this program.
QString UpdatePage();

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // Loads the window (splash while the run has not shown it, else the full box); main is the
    // main window (and the parent) when there is one. The services and the run outlive it.
    frmAbout(Services& services, AboutRun& run, QWidget* main = nullptr);
    ~frmAbout() override;

    // Height of the window in twips as designed or cut for the splash; compact below 4000.
    double HeightTw() const { return heightTw_; }
    bool Compact() const { return heightTw_ < 4000; }
    // Unloads the window (the unload steps run once, however it closes).
    void Unload();

    // Handlers.
    void Timer1_Timer();
    void Form_Click();  // a click on the window's background
    void Picture1_Click();
    void Label2_Click();
    void Image1_Click();
    void chkUp_Click();
    void cmdUp_Click();
    void cmdSysInfo_Click();
    void cmdSoft_Click();
    void cmdOK_Click();

    // The splash timer, on or off. Tests drive it by calling Timer1_Timer with the services'
    // real timers off.
    bool TimerOn() const { return timerOn_; }

    // Controls, top to bottom.
    QLabel* iconPicture = nullptr;  // Picture1
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* authorLine = nullptr;               // Label2
    QLabel* rightsLine = nullptr;               // Label6
    QFrame* upperRule[2] = {nullptr, nullptr};  // Line2
    QLabel* lblDescription = nullptr;
    QLabel* platformLine = nullptr;             // Label5
    QFrame* lowerRule[2] = {nullptr, nullptr};  // Line1
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QCheckBox* chkUp = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    QPushButton* cmdSoft = nullptr;
    QLabel* lblDisclaimer1 = nullptr;
    QLabel* webLogo = nullptr;      // Image1
    QLabel* webLink = nullptr;      // Label3
    QTimer* splashTimer = nullptr;  // Timer1

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildDesign();
    void Form_Load();
    void Form_Unload();
    void SetTimer(bool on);
    // A label, the icon or the logo clicked while compact: the window unloads at once.
    void CompactClose();
    void MakerPage();

    Services& services_;
    AboutRun& run_;
    QWidget* main_ = nullptr;
    double heightTw_ = 7680;
    bool timerOn_ = false;
    bool unloaded_ = false;
    bool inTick_ = false;
};

}  // namespace dunmor
