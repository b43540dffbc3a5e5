#include "windows/output/frmStats.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "common/ErrorReport.h"
#include "windows/output/frmCumulative.h"
#include "windows/output/frmPrint.h"
#include "platform/Services.h"
#include "windows/common/Controls.h"
#include "windows/common/Step.h"
#include "platform/PagePrinter.h"
#include "platform/PictureBox.h"
#include "platform/ScreenArea.h"
#include "platform/Twips.h"
#include "windows/common/ProgramWide.h"
#include "sample/SampleDoc.h"

namespace dunmor {

using namespace ui;

frmStats::frmStats(SampleDoc& doc, Services& services, StatsOwner owner)
    : QDialog(nullptr), doc_(doc), services_(services), owner_(std::move(owner))
{
    setObjectName("frmStats");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle("Dunmor Statistics");
    const QFont font = WindowFont(8);
    setFont(font);
    setFixedSize(TwipsToPixelsX(5700), TwipsToPixelsY(6615));

    auto label = [this](const char* name, const QString& text, double top, double height) {
        auto* l = MakeLabel(this, name, text, 60, top, 5500, height);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return l;
    };
    heading = label("Label1", "Graphical (Log Normal) Statistics", 60, 315);
    QFont bold = font;
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    heading->setFont(bold);
    interpolationLabel = label("Label4", QString(), 420, 255);
    sampleLabel = label("Label2", "Sample: ", 840, 195);
    fileLabel = label("Label3", "File: ", 1140, 195);

    statsText = new QPlainTextEdit(this);
    statsText->setObjectName("Text1");
    statsText->setReadOnly(true);
    // The longest lines (a value with its verbal class) are wider than the box: they wrap at a
    // blank, as a multi-line box without a horizontal scroll bar does, so the class is read
    // whole. A narrow margin leaves the rules of underscores room on one line.
    statsText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    statsText->setWordWrapMode(QTextOption::WordWrap);
    statsText->document()->setDocumentMargin(1);
    statsText->setTabStopDistance(7 * QFontMetrics(font).averageCharWidth());
    statsText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Place(statsText, 60, 1500, 5500, 4575);
    FitReportFont();

    cmdPrint = MakeButton(this, "cmdPrint", "&Print", 60, 6240, 1200, 300);
    cmdCopy = MakeButton(this, "cmdCopy", "&Copy", 2160, 6240, 1335, 300,
                         "Copy to clipboard to paste into another application");
    cmdClose = MakeButton(this, "cmdClose", "Clos&e", 4320, 6240, 1200, 300);
    cmdClose->setAutoDefault(true);
    cmdClose->setDefault(true);

    pagePicture = new PictureBox(this, Qt::white);
    pagePicture->setObjectName("Picture1");
    pagePicture->hide();

    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

frmStats::~frmStats() = default;

namespace {

// The report lines its values up in one column by the number of tabs after each label, a
// count chosen for tab stops of about eight average characters. The distance used is the one
// nearest that width at which every line's tabs end at the same place in this font.
double AlignedTabStop(const QFontMetrics& fm, const QString& text)
{
    const double usual = 8.0 * fm.averageCharWidth();
    double best = usual;
    double bestOff = 1e9;
    for (double t = 4.0 * fm.averageCharWidth(); t <= 12.0 * fm.averageCharWidth(); t += 1) {
        double column = -1;
        bool aligned = true;
        for (const QString& line : text.split('\n')) {
            const qsizetype first = line.indexOf('\t');
            if (first < 0) continue;
            double x = fm.horizontalAdvance(line.left(first));
            for (qsizetype i = first; i < line.size() && line[i] == '\t'; ++i) x = (std::floor(x / t) + 1) * t;
            if (column < 0) column = x;
            else if (x != column) aligned = false;
        }
        if (aligned && column >= 0 && std::abs(t - usual) < bestOff) {
            best = t;
            bestOff = std::abs(t - usual);
        }
    }
    return best;
}

}  // namespace

namespace {

// How far a line reaches with tab stops every `tab` pixels.
int LineWidth(const QFontMetrics& fm, const QString& line, double tab)
{
    double x = 0;
    const QStringList parts = line.split('\t');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) x = (std::floor(x / tab) + 1) * tab;
        x += fm.horizontalAdvance(parts[i]);
    }
    return static_cast<int>(std::ceil(x));
}

}  // namespace

void frmStats::FitReportFont()
{
    // The widest report: wide values and the longest verbal classes.
    GraphicalMeasures wide;
    wide.value.fill(-88.88f);
    wide.value[5] = 8.88f;
    wide.value[8] = 8.88f;
    QString text = Q(MakeStatsTexts("", "", "", false, wide).text1);
    text.replace("\r\n", "\n");
    if (text.endsWith('\n')) text.chop(1);
    const QStringList lines = text.split('\n');
    // The box's inside, less its margins and room for the cursor.
    const int inner =
        2 * (statsText->frameWidth() + static_cast<int>(std::ceil(statsText->document()->documentMargin())));
    const int roomW = statsText->width() - inner - 4, roomH = statsText->height() - inner;
    // The largest size, from 8 points down, at which each line stands whole on one line and
    // all of them show without scrolling.
    QFont f = statsText->font();
    for (double size = 8; size >= 6; size -= 0.25) {
        f.setPointSizeF(size);
        const QFontMetrics fm(f);
        const double tab = AlignedTabStop(fm, text);
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, LineWidth(fm, line, tab));
        if (widest <= roomW && lines.size() * fm.lineSpacing() <= roomH) break;
    }
    statsText->setFont(f);
}

void frmStats::Display(const QString& title, const QString& sample, const GraphicalMeasures& m)
{
    stitle_ = title;
    ssample_ = sample;
    m_ = m;
    // On a screen too small for the window the report box gives up the room; it scrolls.
    const QSize cut = CentreOver(this, owner_.window);
    statsText->resize(statsText->size() - cut);
    for (QWidget* button : {cmdPrint, cmdCopy, cmdClose}) button->move(button->pos() - QPoint(0, cut.height()));
    const bool bCum = doc_.show.bCum;
    const QString fileTitle = owner_.fileTitle ? owner_.fileTitle() : QString();
    texts_ = MakeStatsTexts(S(title), S(sample), S(fileTitle), bCum, m);
    sampleLabel->setText(Q(texts_.label2));
    fileLabel->setText(Q(texts_.label3));
    interpolationLabel->setText(Q(texts_.label4));
    statsText->clear();
    // The box shows lines; the copy keeps the report's CR LF line ends.
    QString shown = Q(texts_.text1);
    shown.replace("\r\n", "\n");
    if (shown.endsWith('\n')) shown.chop(1);
    statsText->setTabStopDistance(AlignedTabStop(QFontMetrics(statsText->font()), shown));
    statsText->setPlainText(shown);
}

void frmStats::cmdCopy_Click()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(Q(texts_.copy));
}

void frmStats::cmdPrint_Click()
{
    // A printer that cannot be read ends the command with a report rather than a failure
    // left unhandled.
    try {
        std::shared_ptr<PagePrinter> printer = services_.NewPrinter();
        SizePagePicture(*pagePicture, printer->PaperWidth(), printer->PaperHeight());
        DrawPage(*pagePicture,
                 StatsPage(S(interpolationLabel->text()), S(stitle_), S(ssample_),
                           S(owner_.fileTitle ? owner_.fileTitle() : QString()), m_));
        frmPrint& f = owner_.print();
        f.PrintSetup(this, pagePicture);
        f.setWindowTitle(windowTitle() + " Print");
        f.printerIcon->setPixmap(windowIcon().pixmap(32, 32));
        CentreOver(&f, this);
        f.show();
        f.txtLeft->setText("1.50");
        f.txtTop->setText("1.00");
        f.PrintScale();
        setEnabled(false);
    } catch (const std::exception& e) {
        ShowError(services_.dialogs(), "cmdPrint", e.what());
    }
}

void frmStats::cmdClose_Click() { close(); }

void frmStats::reject() { close(); }

void frmStats::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmStats::Form_Unload()
{
    if (unloaded_) return;
    unloaded_ = true;
    // The caller that asked gets back control: the cumulative-curve window or the main window.
    QWidget* caller = owner_.window;
    if (QWidget* cumulative = doc_.show.bCum && owner_.cumulative ? owner_.cumulative() : nullptr) caller = cumulative;
    if (caller) {
        caller->setEnabled(true);
        caller->activateWindow();
        caller->setFocus();
    }
}

}  // namespace dunmor
