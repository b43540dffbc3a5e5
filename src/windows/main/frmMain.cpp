// The main window's design, start-up, layout, shut-down and the menu commands of the shell.
#include "windows/main/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/AppInfo.h"
#include "platform/AppSettings.h"
#include "platform/Dialogs.h"
#include "platform/FileDialog.h"
#include "platform/HelpViewer.h"
#include "platform/MenuKeys.h"
#include "platform/PictureBox.h"
#include "platform/ScreenArea.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "sample/SampleDoc.h"
#include "windows/common/Step.h"
#include "windows/common/ProgramWide.h"
#include "windows/main/AnalysisView.h"
#include "windows/main/CompositeView.h"
#include "windows/main/EditView.h"
#include "windows/main/OptimizeView.h"
#include "windows/main/TareCommands.h"
#include "windows/main/frmMain_Support.h"
#include "windows/output/frmCumulative.h"
#include "windows/output/frmPrint.h"
#include "windows/output/frmStats.h"
#include "windows/shell/frmAbout.h"

namespace dunmor {

namespace {

using namespace ui;

constexpr double kMinWidth = 9600;   // twips
constexpr double kMinHeight = 7200;

}  // namespace

frmMain::frmMain(Services& services, QWidget* parent)
    : QMainWindow(parent), docHeld_(std::make_unique<SampleDoc>()), doc(*docHeld_), services_(services)
{
    setObjectName("frmMain");
    BuildDesign();
    BuildMenus(this);
    connect(mnuFile, &QMenu::aboutToShow, this, &frmMain::mnuFile_Click);
    connect(mnuFileNew, &QAction::triggered, this, AsCommand(*this, [this] { mnuFileNew_Click(); }));
    connect(mnuFilePrefs, &QAction::triggered, this, AsCommand(*this, [this] { mnuFilePrefs_Click(); }));
    connect(mnuExit, &QAction::triggered, this, AsCommand(*this, [this] { mnuExit_Click(); }));
    connect(mnuEditData, &QAction::triggered, this, AsCommand(*this, [this] { mnuEditData_Click(); }));
    connect(mnuAnalyze, &QAction::triggered, this, AsCommand(*this, [this] { mnuAnalyze_Click(); }));
    connect(mnuHelpIndex, &QAction::triggered, this, AsCommand(*this, [this] { mnuHelpIndex_Click(); }));
    connect(mnuHelpAbout, &QAction::triggered, this, AsCommand(*this, [this] { mnuHelpAbout_Click(); }));
    // The menus' shortcuts and access keys act whichever control has the focus.
    new MenuKeys(this);
    edit_ = std::make_unique<EditView>(*this, doc, frEdit);
    graphDat = edit_->graphDat;
    chkTare = edit_->chkTare;
    BuildReports();
    BuildFiles();
    BuildAbout();
    tare_ = new TareCommands(*this, *edit_, doc, this);
    composite_ = std::make_unique<CompositeView>(*this, *edit_, doc, frWav);
    analysis_ = std::make_unique<AnalysisView>(*this, doc, frCalc);
    UpdateEnabling();
    // A box shown during a command stands over the views as the command has changed them.
    // (Outside a command nothing waits, and a fault told after a command failed does not draw
    // what the failed command marked.)
    services_.SetBeforeBoxes([this] {
        if (commandDepth_ > 0) FlushChangedViews();
    });
}

frmMain::~frmMain()
{
    services_.SetBeforeBoxes({});
    // The windows this one owns go first: they may still refer to it while they close.
    delete cumulative_.data();
    delete stats_.data();
    print_.reset();
    delete aboutRun.window.data();
    if (services_.settings == regStore_.get()) services_.settings = nullptr;
}

frmCumulative& frmMain::Cumulative()
{
    if (!cumulative_) {
        CumulativeOwner owner{this, [this] { return graphDat ? std::optional(graphDat->size()) : std::nullopt; },
                              [this]() -> frmStats& { return Stats(); }, [this](QWidget* c) { return PrintGraph(c); }};
        cumulative_ = new frmCumulative(doc, services_.dialogs(), std::move(owner), *this);
    }
    return *ExistingCumulative();
}

frmCumulative* frmMain::ExistingCumulative() const { return static_cast<frmCumulative*>(cumulative_.data()); }

frmStats& frmMain::Stats()
{
    if (!stats_)
        stats_ = new frmStats(doc, services_,
                              {this, [this] { return FileTitle(); }, [this]() -> frmPrint& { return Print(); },
                               [this]() -> QWidget* { return ExistingCumulative(); }});
    return *ExistingStats();
}

frmStats* frmMain::ExistingStats() const { return static_cast<frmStats*>(stats_.data()); }

frmPrint& frmMain::Print()
{
    if (!print_) print_ = std::make_unique<frmPrint>(services_, [this] { return DialogInitDir(); });
    return *print_;
}

void frmMain::UnloadPrint() { print_.reset(); }

namespace {

// The program's icon: histogram bars of a bimodal sample under its fitted curve, yellow and
// white on the window's blue, drawn here so that it needs no file.
QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(QColor(0, 0, 255));
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const double u = size / 16.0;
        const double bars[] = {2, 5, 7, 4, 3, 6, 10, 12, 9, 5, 2};
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 0));
        for (int i = 0; i < 11; ++i) p.drawRect(QRectF(u * (2.5 + i), u * (14 - bars[i]), u * 0.8, u * bars[i]));
        QPainterPath curve;
        curve.moveTo(u * 1.5, u * 13.5);
        curve.cubicTo(u * 3.5, u * 13, u * 4, u * 6, u * 6, u * 8.5);
        curve.cubicTo(u * 7.5, u * 10.5, u * 8.5, u * 1.5, u * 10.5, u * 2);
        curve.cubicTo(u * 12.5, u * 2.5, u * 13, u * 13, u * 14.5, u * 13.5);
        p.setPen(QPen(Qt::white, std::max(1.0, u * 0.8)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace

void frmMain::BuildDesign()
{
    setWindowIcon(ProgramIcon());
    setWindowTitle(kProgramTitle);
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);

    client = new QWidget;
    client->setObjectName("client");
    SetColours(client, QColor(0, 0, 255), Qt::white);
    // The client fills the window; where the screen cuts the window below its designed least
    // size, the client keeps that size and scrolls.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("clientScroll");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setFocusPolicy(Qt::NoFocus);  // the focus goes from control to control as before
    scroll_->setWidget(client);
    client->installEventFilter(this);
    setCentralWidget(scroll_);

    titlePicture = new QLabel(client);
    titlePicture->setObjectName("Image1");
    titlePicture->setScaledContents(true);
    titlePicture->setGeometry(Tw(600, 960, 8415, 3735));
    QPixmap title(QDir(services_.sys.ProgramFolder()).filePath("Title.png"));
    if (!title.isNull()) titlePicture->setPixmap(title);

    creditLine = new QLabel(client);
    creditLine->setObjectName("Label16");
    creditLine->setGeometry(Tw(600, 5520, 8415, 855));
    creditLine->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    creditLine->setWordWrap(true);
    QFont credit("Times New Roman");
    credit.setStyleHint(QFont::Serif);
    credit.setPointSize(12);
    credit.setBold(true);
    creditLine->setFont(credit);
    SetColours(creditLine, QColor(0, 0, 255), QColor(255, 255, 0));
    creditLine->setText(
        "Grain-size analysis of sieved samples\n"
        "written and maintained by Pexor");

    auto makeFrame = [this](const char* name, const QString& caption) {
        auto* f = new QFrame(client);
        f->setObjectName(name);
        f->setFrameShape(QFrame::Box);
        if (!caption.isEmpty()) {
            auto* c = new QLabel(caption, f);
            c->setObjectName(QString(name) + "Caption");
            c->move(TwipsToPixelsX(120), 0);
            c->adjustSize();
        }
        f->hide();
        return f;
    };
    frEdit = makeFrame("frEdit", "Edit File:");
    SetColours(frEdit, QColor(255, 255, 128), Qt::black);
    frCalc = makeFrame("frCalc", QString());
    SetColours(frCalc, QColor(0, 0, 255), Qt::white);  // the title picture stays behind it
    frWav = makeFrame("frWav", "Composite File List:");
    frWav->setGeometry(Tw(360, 5760, 6855, 2295));
    frEdit->setGeometry(Tw(0, 0, 10935, 7875));
    frCalc->setGeometry(Tw(0, 0, 10935, 7875));

    auto makePicture = [this](const char* name, double left) {
        auto* p = new PictureBox(client, Qt::white);
        p->setObjectName(name);
        p->setGeometry(Tw(left, 60, 975, 615));
        p->hide();
        return p;
    };
    pagePicture = makePicture("Picture1", 540);
    graphPicture = makePicture("Picture2", 1740);
    openSaveDialog = new FileDialog(services_, this);
    openSaveDialog->setObjectName("CommonDialog1");

    resize(Tw(0, 0, 11055, 8115).size());
}

// ---- Start-up ----

void frmMain::Form_Load()
{
    Step([&] {
        regStore_ = services_.NewSettingsStore();
        services_.settings = regStore_.get();
    });
    Step([&] {
        services_.helpFile = QDir::toNativeSeparators(QDir(services_.sys.ProgramFolder()).filePath("Dunmor.html"));
    });
    Step([&] {
        if (QWidget* splash = ShowSplash()) services_.sys.KeepOnTop(splash, true);
    });
    Step([&] {
        facts_.printers = services_.HavePrinters();
        UpdateEnabling();
    });
    Step([&] { SettleDataFolder(); });
    Step([&] { SetDialogInitDir(services_.dataPath); });
    Step([&] { CopySampleFiles(); });
    Step([&] {
        PlaceWindow();
        frCalc->move(0, 0);
        frEdit->move(0, 0);
    });
    Step([&] {
        Clear();
        KeepAsSaved();
    });
    Step([&] {
        UpdateEnabling();
        show();
        QCoreApplication::processEvents();
    });
}

void frmMain::SettleDataFolder()
{
    const QString program = WithSeparator(services_.sys.ProgramFolder());
    services_.docsPath = services_.sys.SpecialFolder(SysUtil::kDocumentsFolder);
    if (services_.docsPath.isEmpty()) services_.docsPath = program;

    services_.dataPath = AppSettings(services_).DataPath();
    try {
        if (!services_.sys.PathExists("", services_.dataPath)) services_.dataPath.clear();
    } catch (const RunError&) {
        services_.dataPath.clear();
    }
    if (!services_.dataPath.isEmpty()) return;  // a stored folder that exists is kept as it is

    const QString sep = QDir::separator();
    if (services_.docsPath == program) {
        services_.dataPath = services_.docsPath + "Files" + sep;
    } else {
        services_.dataPath = services_.docsPath + "Pexor" + sep;
        if (!services_.sys.PathExists("", services_.dataPath)) QDir().mkpath(services_.dataPath);
        services_.dataPath += AppName + sep;
    }
    if (!services_.sys.PathExists("", services_.dataPath)) QDir().mkpath(services_.dataPath);
    AppSettings(services_).SetDataPath(services_.dataPath);
}

void frmMain::CopySampleFiles()
{
    // A copy already in the data folder may hold the user's own work: it is never replaced.
    const QDir program(services_.sys.ProgramFolder());
    for (const char* name : {"TESTFULL.sdf", "TESTHALF.sdh", "TESTHALF.par"}) {
        const QString target = services_.dataPath + name;
        if (QFile::exists(target)) continue;
        QFile::copy(program.filePath(name), target);  // a copy that fails is skipped
    }
}

void frmMain::PlaceWindow()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const double W = PixelsToTwipsX(screen->geometry().width());
    const double H = PixelsToTwipsY(screen->geometry().height());
    const double defLeft = W * 0.125, defTop = H * 0.125;
    const double defWidth = std::max(W * 0.75, kMinWidth), defHeight = std::max(H * 0.75, kMinHeight);

    const AppSettings settings(services_);
    using Place = AppSettings::Place;
    std::optional<double> v = settings.MainPlace(Place::Left, defLeft);
    double left = (!v || *v < 0 || *v > W) ? 0 : *v;
    v = settings.MainPlace(Place::Top, defTop);
    double top = (!v || *v < 0 || *v > H) ? 0 : *v;
    v = settings.MainPlace(Place::Width, defWidth);
    double width = (!v || *v > W) ? W : *v;
    v = settings.MainPlace(Place::Height, defHeight);
    double height = (!v || *v > H) ? H : *v;
    // Fitted into the screen's available area at the size the window will show (at least its
    // smallest): a place stored on a larger screen or at another display scale, or a size that
    // the smallest size enlarges, does not leave it partly off the screen.
    const QSize extra = FrameExtra();
    const QSize least = LeastSize() + extra;
    const QRect wanted(TwipsToPixelsX(left), TwipsToPixelsY(top), std::max(TwipsToPixelsX(width), least.width()),
                       std::max(TwipsToPixelsY(height), least.height()));
    const QRect fitted = FittedInside(wanted, AvailableArea(this));
    move(fitted.topLeft());
    resize(fitted.size() - extra);
}

QSize frmMain::LeastSize() const
{
    // 9600 x 7200 twips outside, or the available area where the screen is smaller than that.
    return (DesignedLeast() - FrameExtra()).boundedTo(RoomOnScreen(this));
}

QSize frmMain::DesignedLeast() { return QSize(TwipsToPixelsX(kMinWidth), TwipsToPixelsY(kMinHeight)); }

QSize frmMain::AroundClient() const
{
    // The window's frame and menu bar: its outer size less the scroll area of the client.
    return FrameExtra() + (size() - scroll_->size());
}

QSize frmMain::FrameExtra() const
{
    // The frame is known once the window exists on the screen.
    EnsureCreated(this);
    return dunmor::FrameExtra(this);
}

double frmMain::LeftTwips() const { return PixelsToTwipsX(frameGeometry().x()); }
double frmMain::TopTwips() const { return PixelsToTwipsY(frameGeometry().y()); }
double frmMain::WidthTwips() const { return PixelsToTwipsX(frameGeometry().width()); }
double frmMain::HeightTwips() const { return PixelsToTwipsY(frameGeometry().height()); }

void frmMain::MoveTwips(double left, double top, double width, double height)
{
    const QSize extra = FrameExtra();
    move(TwipsToPixelsX(left), TwipsToPixelsY(top));
    resize(std::max(1, TwipsToPixelsX(width) - extra.width()), std::max(1, TwipsToPixelsY(height) - extra.height()));
}

// ---- Layout ----

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A secondary window holds this one by disabling it and gives it back by enabling it. The
    // marked views are drawn before it opens over them; given back, the window offers the Edit
    // menu, and the File menu stays with a command that holds it (a chooser, a truncation).
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled()) facts_.editOffered = true;
        else FlushChangedViews();
        WriteEnabling(false);
    }
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) Form_Resize();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The scroll area sizes the client after the window's own resize: the client's new size is
    // laid out when it comes.
    if (watched == client && event->type() == QEvent::Resize && !isMinimized() && client->size() != laidOut_)
        LayOut();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::Form_Resize()
{
    if (isMinimized()) return;
    // Never smaller than 9600 x 7200 twips, nor than the available area where that is smaller.
    const QSize least = LeastSize();
    setMinimumSize(least);
    if (height() < least.height() || width() < least.width()) resize(size().expandedTo(least));
    // The client never smaller than in a window of 9600 x 7200 twips: a window cut to a smaller
    // screen scrolls it.
    client->setMinimumSize((DesignedLeast() - AroundClient()).expandedTo(QSize(0, 0)));
    LayOut();
}

void frmMain::LayOut()
{
    if (!edit_ || !analysis_) return;  // still being built
    laidOut_ = client->size();
    // For the window's outer size; for a scrolled client, the outer size that a window around
    // the whole client would have, never below 9600 x 7200 twips.
    const QSize outer = (client->size() + AroundClient()).expandedTo(DesignedLeast());
    const double W = PixelsToTwipsX(outer.width()), H = PixelsToTwipsY(outer.height());
    // The title picture centred, the credit line under it.
    MoveTw(titlePicture, (W - TwW(titlePicture)) / 2, (H - TwH(titlePicture)) / 2);
    MoveTw(creditLine, (W - TwW(creditLine)) / 2, TwT(titlePicture) + TwH(titlePicture));
    // Both frames fill the window, the composite list stands over the foot of the histogram.
    ResizeTw(frEdit, W - 120, H - 240);
    ResizeTw(frCalc, W - 120, H - 240);
    edit_->Layout();
    const Chart* graph = edit_->graphDat;
    MoveTw(frWav, TwL(graph) + (TwW(graph) - TwW(frWav)) / 2, TwT(graph) + TwH(graph) - TwH(frWav) - 240);
    analysis_->Layout();
    // The shown view drawn again at its new size, at once: a resize can come while a command
    // waits on a box.
    if (!frCalc->isHidden()) Refresh(kAnalysisChart);
    if (!frEdit->isHidden()) Refresh(kTable | kHistogram);
}

// ---- Shut-down ----

void frmMain::closeEvent(QCloseEvent* event)
{
    // Asked while the chooser's OK runs (the search lets the event loop run): the search ends
    // as "Stop" ends it, and the close is asked again once OK has finished, so that the
    // question about saving comes after the fit and never meets a trial of the search.
    if (!unloaded_ && states_.Has(MainState::SearchRunning)) {
        optimize().StopThen([this] { close(); });
        event->ignore();
        return;
    }
    // A weighted composite waiting for a file's weight holds running sums, no sample: the
    // set-up ends first, as a cancelled dialog ends it, so that a save writes the composite.
    if (!unloaded_ && composite_->WaitingForWeight()) composite_->EndSetUp();
    // Once the shut-down has begun, the window's closing is part of it.
    if (!unloaded_ && !SaveChangesFirst()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmMain::Form_Unload()
{
    if (unloaded_) return;
    unloaded_ = true;
    Step([&] { DoHelp(services_, this, HelpViewer::kQuit, 0); });
    Step([&] {
        if (isMinimized()) return;
        AppSettings settings(services_);
        using Place = AppSettings::Place;
        settings.SetMainPlace(Place::Top, static_cast<float>(TopTwips()));
        settings.SetMainPlace(Place::Left, static_cast<float>(LeftTwips()));
        settings.SetMainPlace(Place::Height, static_cast<float>(HeightTwips()));
        settings.SetMainPlace(Place::Width, static_cast<float>(WidthTwips()));
    });
    Step([&] { AppSettings(services_).SetDataPath(services_.dataPath); });
    Step([&] {
        if (services_.settings == regStore_.get()) services_.settings = nullptr;
        regStore_.reset();
    });
    Step([&] { UnloadAll(this); });
    QCoreApplication::quit();
}

// ---- Menu commands of the shell ----

void frmMain::mnuFile_Click()
{
    // Without weights there is nothing to save; the printers are looked for again when there
    // is a sample to print.
    if (doc.data.wtot == 0) facts_.changeToSave = false;
    if (!frEdit->isHidden() || !frCalc->isHidden()) facts_.printers = services_.HavePrinters();
    UpdateEnabling();
}

void frmMain::mnuFileNew_Click()
{
    if (DocumentChanged()) {
        // The question whether to save the changes is also the one whether to go on.
        if (!SaveChangesFirst()) return;
    } else if (doc.data.wtot != 0) {
        const int answer =
            MsgBox(services_.dialogs(), "Continue with set-up of new file?", MsgIcon::Question, MsgButtons::YesNo, kAppName);
        if (answer != kAnswerYes) return;
    }
    Clear();
    setWindowTitle(QString(kProgramTitle) + " (New Unsaved File)");
    edit_->SelectOption(edit_->opHalf);
    KeepAsSaved();
}

void frmMain::mnuFilePrefs_Click()
{
    ShowPreferences();
    Step([&] { AppSettings(services_).SetDataPath(services_.dataPath); });
    SetDialogInitDir(services_.dataPath);
}

void frmMain::mnuExit_Click() { close(); }

void frmMain::mnuEditData_Click() { EditData(); }

void frmMain::mnuAnalyze_Click() { edit_->cmdEok_Click(); }

void frmMain::mnuHelpIndex_Click() { DoHelp(services_, this, HelpViewer::kContents, 0); }

void frmMain::mnuHelpAbout_Click()
{
    const QString kept = windowTitle();
    setWindowTitle(kProgramTitle);
    ShowAbout();
    setWindowTitle(kept);
}

void frmMain::SetDialogInitDir(const QString& folder) { openSaveDialog->SetInitDir(folder); }

QString frmMain::DialogInitDir() const { return openSaveDialog->InitDir(); }

QString frmMain::FileTitle() const { return openSaveDialog->FileTitle(); }

// ---- Switching views ----

void frmMain::EditData()
{
    WaitPointer hourglass;
    // Coming back from the analysis view.
    if (!frCalc->isHidden()) facts_.readyForAnalysis = true;
    frCalc->hide();
    edit_->Open();
}

void frmMain::Calculate()
{
    EditView& e = *edit_;
    auto showAnalysis = [&] {
        e.LeaveForAnalysis();
        frCalc->show();
        UpdateEnabling();
    };
    try {
        showAnalysis();
        if (e.opNon->isChecked()) {
            facts_.CloseNonStandardGrid();
            UpdateEnabling();
            e.SelectOption(e.opHalf);
            facts_.OpenStandardGrids();
            UpdateEnabling();
            // The half-phi option opened the edit view again (and re-enabled Analyze there);
            // the analysis view is the one meant.
            showAnalysis();
        }
        e.txtNonS->setText(QString());
        e.txtNonWt->setText(QString());
        e.frNon->hide();
    } catch (const std::exception& ex) {
        Report(services_.dialogs(), "Calculate", ex, 2);
        return;
    }
    analysis_->Calculate();
}

void frmMain::StartAnalysis()
{
    Calculate();
    analysis_->ProposeFirstMode();
    frCalc->show();
}

OptimizeView& frmMain::optimize() const { return analysis_->optimize(); }

float frmMain::CoarseBin() const { return doc.show.phiorg; }
void frmMain::MoveCoarseBin(int step) { edit_->SetCoarseSpinner(step); }

void frmMain::HoldInput(bool held) { SetState(MainState::CompositeSetUp, held); }

std::string frmMain::ShownTitle() const { return S(edit_->titleBox->text()); }
std::string frmMain::ShownSample() const { return S(edit_->sampleBox->text()); }

void frmMain::RunCommand(const std::function<void()>& handler)
{
    // The depth comes back however the handler ends; the views it marked are drawn here only
    // when it ended normally (a failure that escapes a handler is a fault, not a command done),
    // else by the next command.
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    };
    {
        const Depth inside{++commandDepth_};
        handler();
    }
    if (commandDepth_ == 0) FlushChangedViews();
}

void frmMain::MarkViews(unsigned views)
{
    for (const RefreshView view : {kTable, kHistogram, kHistogramTitle, kSubPopTable, kAnalysisChart}) {
        if (!(views & view)) continue;
        std::erase(staleViews_, view);
        staleViews_.push_back(view);
    }
}

void frmMain::FlushChangedViews()
{
    // Taken first: a view that fails to draw reports it in a box, whose showing flushes again.
    const std::vector<RefreshView> views = std::exchange(staleViews_, {});
    for (const RefreshView view : views) {
        switch (view) {
        case kTable: edit_->ShowData(); break;
        case kHistogram: edit_->PlotData(); break;
        case kHistogramTitle: edit_->RetitleHistogram(); break;
        case kSubPopTable: analysis_->SubPops(); break;
        case kAnalysisChart: analysis_->PlotSpline(); break;
        }
    }
}

void frmMain::Changed(unsigned views)
{
    MarkViews(views);
    if (commandDepth_ == 0) FlushChangedViews();
}

void frmMain::Refresh(unsigned views)
{
    // The views marked before are drawn first, as they would have been had they been drawn
    // when marked: each chart leaves its picture on the clipboard, and the last one drawn stays.
    MarkViews(views);
    FlushChangedViews();
}

}  // namespace dunmor
