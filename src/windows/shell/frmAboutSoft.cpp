/*
 * Shows a fixed-size notice: the constructor builds a group box of word-wrapped labels and three
 * labels sized to their text, fills the fixed texts and calls Form_Load. Form_Load plays a sound,
 * centres over main, sets caption and icon, fills in the program name and release, lines the three
 * fitted labels up on the statement's third line, plays a second sound and asks the services to
 * keep the dialog on top. OK, Esc and the close button all end in closeEvent, which plays the
 * closing sound once.
 */
#include "windows/shell/frmAboutSoft.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QFontMetrics>
#include <algorithm>
#include <functional>

#include "common/AppInfo.h"
#include "platform/Services.h"
#include "windows/common/Controls.h"
#include "windows/common/Step.h"
#include "platform/ScreenArea.h"
#include "platform/Twips.h"
#include "windows/common/ProgramWide.h"
#include "windows/shell/MakerTexts.h"
#include "windows/shell/frmAbout.h"

namespace dunmor {

using namespace ui;

namespace {

// The narrow dialog size: the notice's lines keep the designed spacing.
QFont NoticeFont(bool bold = false) { return WindowFont(8, bold); }

void Red(QLabel* l)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
}


}  // namespace

frmAboutSoft::frmAboutSoft(Services& services, QWidget* main, QWidget* parent)
    : QDialog(parent), services_(services), main_(main)
{
    setObjectName("frmAboutSoft");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(NoticeFont());
    setFixedSize(TwipsToPixelsX(7095), TwipsToPixelsY(3645));

    noticeFrame = MakeFrame(this, "Frame1", "Notice:", 60, 60, 6975, 3075);
    auto label = [this](const char* name, double l, double t, double w, double h) {
        auto* lab = MakeLabel(noticeFrame, name, QString(), l, t, w, h);
        lab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lab->setWordWrap(true);
        return lab;
    };
    releaseStatement = label("Label1", 60, 240, 6795, 615);
    // These labels get no fixed size: they start at 1860, 630 twips and Form_Load sizes and moves
    // them; the two bold ones are red.
    auto fitted = [this](const char* name, bool bold) {
        auto* lab = new QLabel(noticeFrame);
        lab->setObjectName(name);
        if (bold) {
            lab->setFont(NoticeFont(true));
            Red(lab);
        }
        MoveTw(lab, 1860, 630);
        return lab;
    };
    labName = fitted("labName", true);
    labRelease = fitted("labRelease", false);
    labReleaseValue = fitted("labReleaseValue", true);
    useNotice = label("Label4", 60, 960, 6795, 1515);
    useNotice->setToolTip("Software use notice");
    modifiedRemark = label("Label5", 60, 2460, 6795, 555);
    cmdOK = MakeButton(this, "Command1", "OK", 2775, 3240, 1635, 255, "Click to close this window");
    // As the default button, OK takes Enter, which runs Command1_Click with its Minimize sound.
    cmdOK->setAutoDefault(true);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAboutSoft::Command1_Click);

    releaseStatement->setText(maker::kReleaseStatement);
    useNotice->setText(maker::kUseNotice);
    modifiedRemark->setText(maker::kModifiedRemark);
    // The texts are set before Form_Load, so adjustSize there measures the final text of
    // labRelease.
    labRelease->setText(maker::kReleaseLabel);
    Form_Load();
}

void frmAboutSoft::Form_Load()
{
    Step([&] { services_.sounds.Play("RestoreUp"); });
    Step([&] { CentreOver(this, main_); });
    Step([&] {
        setWindowTitle(QString(kProgramTitle) + " Software Notice");
        if (main_) setWindowIcon(main_->windowIcon());
    });
    Step([&] {
        labName->setText(AppName);
        labReleaseValue->setText(maker::kReleaseNumber);
    });
    // The release reference follows the name on its line, each label sized to its text. The
    // line is the statement's third: with the designed font that is the designed top of 630.
    Step([&] {
        // With a 13 px line spacing, the statement grows to at least 40 px and labName goes 26 px
        // below its top, onto the third line.
        const int spacing = QFontMetrics(releaseStatement->font()).lineSpacing();
        releaseStatement->resize(releaseStatement->width(), std::max(releaseStatement->height(), 3 * spacing + 1));
        labName->move(labName->x(), releaseStatement->y() + 2 * spacing);
        labName->adjustSize();
        labRelease->adjustSize();
        labReleaseValue->adjustSize();
        // Each following label starts 40 twips to the right of the one before, as TwR measures it.
        labRelease->move(TwipsToPixelsX(TwR(labName) + 40), labName->y());
        labReleaseValue->move(TwipsToPixelsX(TwR(labRelease) + 40), labName->y());
    });
    Step([&] { services_.sounds.Play("Maximize"); });
    Step([&] {
        services_.sys.KeepOnTop(this, true);
    });
}

void frmAboutSoft::Command1_Click()
{
    services_.sounds.Play("Minimize");
    // close() leads to closeEvent, so OK plays Minimize and then RestoreDown.
    close();
}

void frmAboutSoft::reject() { close(); }

void frmAboutSoft::closeEvent(QCloseEvent* event)
{
    // The flag keeps the closing sound to one, however many close events arrive.
    if (!unloaded_) {
        unloaded_ = true;
        services_.sounds.Play("RestoreDown");
    }
    event->accept();
}

}  // namespace dunmor
