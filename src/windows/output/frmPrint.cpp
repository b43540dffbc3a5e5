/*
 * Runs the print and preview dialog. PrintSetup records the caller and its picture, sizes and
 * places the window on its first showing from the stored preview width, and calls PageSetup.
 * PageSetup reads the printer's paper and offsets, clamps the margins, follows the printer's
 * orientation and shapes the window for plot or window printing. PrintScale passes the boxes' text
 * to LayOutPrint, writes back what the layout settles and redraws the preview. Edits to the boxes
 * restart a one-second timer that runs PrintScale, and bready_ keeps PrintScale's own writes from
 * restarting it; Form_Resize ties the height and the square preview to the width, and Done stores
 * the width and enables the caller again.
 */
#include "windows/output/frmPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

#include "common/AppInfo.h"
#include "common/Format.h"
#include "common/NumVal.h"
#include "common/RunError.h"
#include "platform/AppSettings.h"
#include "platform/Dialogs.h"
#include "platform/FileDialog.h"
#include "platform/PagePrinter.h"
#include "platform/PictureBox.h"
#include "platform/ScreenArea.h"
#include "platform/Sounds.h"
#include "platform/Twips.h"
#include "platform/Services.h"
#include "windows/common/Controls.h"
#include "windows/common/Step.h"
#include "windows/common/ProgramWide.h"

namespace dunmor {

using namespace ui;

namespace {

// Sizes are in twips. At the smallest width of 6060 the window is 6060 - 2430 = 3630 high and the
// square preview frame is 6060 - 3585 = 2475 on a side.
constexpr int kMinWidth = 6060;        // smallest window width with the preview
constexpr int kHeightLess = 2430;      // window height = width - this
constexpr int kPictureLess = 3585;     // preview frame width = window width - this
constexpr int kPictureLeft = 3465;
constexpr int kPictureTop = 360;
constexpr int kCompactWidth = 3425;    // "Print Window": the controls alone
constexpr int kCompactHeight = 3495;

// The Print button shows no text, so its face is this pixmap drawn in code, and its accessible
// name is set separately.
QIcon PrinterIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));         // paper going in
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);  // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 20, 16, 10));        // paper coming out
    p.drawLine(QPointF(11, 24), QPointF(21, 24));
    p.drawLine(QPointF(11, 27), QPointF(19, 27));
    p.setBrush(QColor(0, 160, 0));
    p.drawEllipse(QRectF(24, 15, 3, 3));
    return QIcon(pm);
}

// Shows a text the layout settled on, if it gave one.
void ShowText(QLineEdit* box, const std::optional<std::string>& text)
{
    // An empty optional leaves the box alone, so its textChanged does not fire and the timer does
    // not start.
    if (text) box->setText(Q(*text));
}

}  // namespace



frmPrint::frmPrint(Services& services, std::function<QString()> sharedFolder)
    : QDialog(nullptr), services_(services), sharedFolder_(std::move(sharedFolder))
{
    setObjectName("frmPrint");
    // No close box and no task-bar entry; it closes through Done.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setSizeGripEnabled(true);
    setWindowTitle(QString(kProgramTitle) + " Print");
    // The small dialog font the designed places are made for.
    QFont small = font();
    small.setFamilies({"Arial", "Liberation Sans", "Nimbus Sans", "Helvetica"});
    small.setPointSize(8);
    setFont(small);

    // Holds no picture until PrintSetup gives it a 32-pixel copy of the caller's icon.
    printerIcon = MakeLabel(this, "Image1", QString(), 120, 120, 480, 480);
    printerIcon->setAlignment(Qt::AlignCenter);

    labPrinter = MakeLabel(this, "labPrinter", "Print to: ", 720, 120, 2585, 480);
    labPrinter->setWordWrap(true);
    labPrinter->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    frPrint = MakeFrame(this, "frPrint", "Print", 90, 720, 1620, 855, "Select printing option");
    optPlot = MakeOption(frPrint, "optPlot", "Print Plot", 90, 270, 1500, 255, "Precise print of the graph or plot");
    optWindow = MakeOption(frPrint, "optWindow", "Print Window", 90, 540, 1500, 255,
                           "Quick print of application window: Preview unavailabe");
    // Set before the signals are connected below, so these defaults run no handler.
    optPlot->setChecked(true);

    frOrientation = MakeFrame(this, "frOrientation", "Orientation", 1770, 720, 1590, 855, "Select orientation");
    optPort = MakeOption(frOrientation, "optPort", "Portrait", 90, 270, 1470, 255);
    optLand = MakeOption(frOrientation, "optLand", "Landscape", 90, 540, 1470, 255);
    optPort->setChecked(true);

    frScale = MakeFrame(this, "frScale", "Scale (%)", 90, 1650, 1620, 1215, "Adjust the printed size");
    chkFit = MakeCheck(frScale, "chkFit", "Fit to Page", 90, 270, 1500, 255);
    chkFit->setChecked(true);
    txtScale = MakeTextBox(frScale, "txtScale", 120, 630, 735, 315);
    txtScale->setText("100");
    // The spinner runs from -1 to 1. Each arrow press moves it off 0, and its handler applies that
    // one step and puts it back to 0.
    scaleSpinner = MakeScrollBar(frScale, "VScroll1", Qt::Vertical, -1, 1, 870, 600, 255, 375);

    frMargins = MakeFrame(this, "frMargins", "Margins (in.)", 1770, 1650, 1590, 1215, "Adjust the page margins");
    chkCenter = MakeCheck(frMargins, "chkCenter", "Center on Page", 90, 270, 1470, 255);
    labTop = MakeLabel(frMargins, "labTop", "Top:", 120, 600, 435, 255);
    txtTop = MakeTextBox(frMargins, "txtTop", 555, 570, 615, 285);
    labLeft = MakeLabel(frMargins, "labLeft", "Left:", 120, 915, 435, 255);
    txtLeft = MakeTextBox(frMargins, "txtLeft", 555, 885, 615, 285);
    marginSpinner = MakeScrollBar(frMargins, "VScroll2", Qt::Vertical, -1, 1, 1230, 570, 255, 600);

    cmdPrinter = MakeButton(this, "cmdPrinter", "Print Setup", 90, 2985, 1125, 390, "Select the printer to use");
    cmdPrint = MakeButton(this, "cmdPrint", QString(), 1290, 2985, 855, 390, "Start printing");
    cmdPrint->setIcon(PrinterIcon());
    cmdPrint->setIconSize(QSize(24, 24));
    cmdPrint->setAccessibleName("Print");
    cmdPrint->setAutoDefault(true);
    cmdPrint->setDefault(true);
    cmdCancel = MakeButton(this, "cmdCancel", "Done", 2220, 2985, 1140, 390, "Close this window");

    previewLabel = new QLabel("Preview", this);
    previewLabel->setObjectName("Label3");
    previewLabel->adjustSize();
    previewFrame = new QFrame(this);
    previewFrame->setObjectName("Picture1");
    previewFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    previewFrame->setAutoFillBackground(true);
    QPalette pal = previewFrame->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Mid));
    previewFrame->setPalette(pal);
    // The frame starts at the smallest window's square; Form_Resize places it again whenever the
    // width changes.
    Place(previewFrame, kPictureLeft, kPictureTop, kMinWidth - kPictureLess, kMinWidth - kPictureLess);
    // The preview is a child of the frame; ShapePaper places it inside the frame at the paper's
    // proportions.
    picPreview = new PictureBox(previewFrame, palette().color(QPalette::Window));
    picPreview->setObjectName("picPreview");
    resizeHint = new QLabel("(Drag corner to resize)", this);
    resizeHint->setObjectName("Label4");
    resizeHint->adjustSize();

    scaleTimer = new QTimer(this);
    scaleTimer->setObjectName("Timer1");
    // Timer1_Timer stops the timer, so it fires once after the last restart.
    scaleTimer->setInterval(1000);

    printFileDialog = new FileDialog(services_, this);
    printFileDialog->setObjectName("CD1");
    printFileDialog->SetDefaultExt("prn");
    printFileDialog->SetFlags(kFileOverwritePrompt);

    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdPrinter, &QPushButton::clicked, this, [this] { cmdPrinter_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // toggled fires for the button going off as well as the one coming on; the guard runs only the
    // second, so one choice runs one handler.
    connect(optPort, &QRadioButton::toggled, this, [this](bool on) { if (on) optPort_Click(); });
    connect(optLand, &QRadioButton::toggled, this, [this](bool on) { if (on) optLand_Click(); });
    connect(optPlot, &QRadioButton::toggled, this, [this](bool on) { if (on) optPlot_Click(); });
    connect(optWindow, &QRadioButton::toggled, this, [this](bool on) { if (on) optWindow_Click(); });
    connect(chkFit, &QCheckBox::toggled, this, [this] { chkFit_Click(); });
    connect(chkCenter, &QCheckBox::toggled, this, [this] { chkCenter_Click(); });
    connect(txtLeft, &QLineEdit::textChanged, this, [this] { txtLeft_Change(); });
    connect(txtTop, &QLineEdit::textChanged, this, [this] { txtTop_Change(); });
    connect(txtScale, &QLineEdit::textChanged, this, [this] { txtScale_Change(); });
    connect(scaleTimer, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(scaleSpinner, &QScrollBar::valueChanged, this, [this](int v) { VScroll1_Change(v); });
    connect(marginSpinner, &QScrollBar::valueChanged, this, [this](int v) { VScroll2_Change(v); });
    // The filter catches FocusIn for the GotFocus handlers. These choose which box the margin
    // spinner edits.
    txtLeft->installEventFilter(this);
    txtTop->installEventFilter(this);
    txtScale->installEventFilter(this);
}

frmPrint::~frmPrint() = default;

// The page printer is made on first need and shared by every later call. Its dialogs open over
// this window.
PagePrinter& frmPrint::Prn()
{
    if (!prn_) {
        prn_ = services_.NewPrinter();
        prn_->SetDialogOwner(this);
    }
    return *prn_;
}

void frmPrint::UpdateControls()
{
    const bool plot = optPlot->isChecked();
    // Printing the window uses no layout, so all the layout controls go off with the plot option.
    for (QWidget* w : std::initializer_list<QWidget*>{frMargins, frScale, frOrientation, chkCenter, optPort, optLand})
        w->setEnabled(plot);
    // The scale can be edited only when it is typed, not fitted. Each margin box is editable only
    // when that margin places the picture.
    txtScale->setEnabled(plot && scaleTyped_);
    scaleSpinner->setEnabled(plot && scaleTyped_);
    const bool left = margins_ == PlacingMargins::Left || margins_ == PlacingMargins::Both;
    const bool top = margins_ == PlacingMargins::Top || margins_ == PlacingMargins::Both;
    txtLeft->setEnabled(plot && left);
    txtTop->setEnabled(plot && top);
}

// ---------------------------------------------------------------------------------------------
// Public operations

void frmPrint::PrintSetup(QWidget* frmRef, PictureBox* picref)
{
    // The caller first: the first load places the window over it.
    callerform_ = frmRef;
    printpic_ = picref;

    setWindowTitle(QString(kProgramTitle) + " Print");
    // Read before loaded_ is set, so KeepInsideScreen runs on the first showing only.
    const bool firstLoad = !loaded_;
    if (!loaded_) {
        loaded_ = true;
        QString text = AppSettings(services_).PrintPreviewSize();
        // A value that is not a number falls back to the design width; one wider than the
        // screen is cut to the screen.
        double value = 0;
        std::string s = text.toStdString();
        // A stored zero, a negative or a non-finite width also falls back to 6060.
        prevsize_ = ScanNumber(s, DecimalSeparator(), value) > 0 && std::isfinite(value) && value > 0
                        ? NumVal(s)
                        : kMinWidth;
        // The height follows the width: a stored 7000 gives 7000 - 2430 = 4570 twips.
        resize(TwipsToPixelsX(prevsize_), TwipsToPixelsY(prevsize_ - kHeightLess));
        if (callerform_) {
            QRect c = callerform_->frameGeometry();
            // Centres on the caller's frame. For a caller at 1000 that is 9000 wide, with a window
            // 7000 wide: 1000 + (9000 - 7000) / 2 = 2000.
            double left = PixelsToTwipsX(c.x()) + (PixelsToTwipsX(c.width()) - prevsize_) / 2;
            double top = PixelsToTwipsY(c.y()) +
                         (PixelsToTwipsY(c.height()) - (prevsize_ - kHeightLess)) / 2;
            move(TwipsToPixelsX(left), TwipsToPixelsY(top));
        }
    }

    // Without a caller the icon is empty, and so is the label's pixmap.
    QIcon icon = callerform_ ? callerform_->windowIcon() : QIcon();
    setWindowIcon(icon);
    printerIcon->setPixmap(icon.pixmap(32, 32));

    services_.sounds.Play("Maximize");

    if (printpic_) printpic_->FreezeImage();

    // A printer that cannot be read fails the caller's command, which reports it.
    PageSetup();
    show();
    if (firstLoad) KeepInsideScreen();
    if (QGuiApplication::platformName() != "offscreen") raise();
    activateWindow();
    // Lets the window paint before control goes back to the caller.
    QCoreApplication::processEvents();
}

void frmPrint::KeepInsideScreen()
{
    // The height follows the width, so a stored width can ask for a window higher than the
    // screen: the window is made small enough for both, frame included, and moved inside.
    const QRect area = AvailableArea(callerform_ ? callerform_.data() : this);
    // With no usable screen area, size and place stay as they are.
    if (area.isEmpty()) return;
    if (!picPreview->isHidden()) {
        const QSize extra = frameGeometry().size() - size();
        // The height is width - 2430, so the widest window whose height still fits is the screen
        // height plus 2430. For example, 6000 twips of height allows a width of 8430, unless the
        // screen width is smaller.
        const double fits = std::min(PixelsToTwipsX(area.width() - extra.width()),
                                     PixelsToTwipsY(area.height() - extra.height()) + kHeightLess);
        if (WidthTwips(this) > fits) SetWindowWidth(static_cast<int>(fits));
    }
    KeepOnScreen(this);
}

void frmPrint::PageSetup()
{
    PagePrinter& p = Prn();
    labPrinter->setText("Print to: " + p.DeviceName());

    // 1440 twips to the inch, so the paper sizes and smallest margins are in inches, like the
    // margin boxes. A paper width of 12240 twips gives 8.5.
    paperw_ = p.PaperWidth() / 1440.0;
    paperh_ = p.PaperHeight() / 1440.0;
    minleft_ = static_cast<float>(p.OffsetLeft() / 1440.0);
    mintop_ = static_cast<float>(p.OffsetTop() / 1440.0);
    lay_.printw = p.PrintWidth();
    lay_.printh = p.PrintHeight();

    // The margins may go up to the paper less the smallest margin.
    ShowText(txtLeft, RaiseMargin(S(txtLeft->text()), minleft_));
    ShowText(txtLeft, LowerMargin(S(txtLeft->text()), paperw_ - minleft_));
    ShowText(txtTop, RaiseMargin(S(txtTop->text()), mintop_));
    ShowText(txtTop, LowerMargin(S(txtTop->text()), paperh_ - mintop_));

    // Orientation 1 is portrait and 2 landscape, the values the option handlers set. Checking a
    // button runs its handler, which calls PageSetup again once; the button is already checked
    // then, so it does not recurse further.
    if (p.Orientation() == 1) {
        if (!optPort->isChecked()) optPort->setChecked(true);  // runs optPort_Click
        ShapePaper(false);
    } else {
        if (!optLand->isChecked()) optLand->setChecked(true);
        ShapePaper(true);
    }

    bool plot = optPlot->isChecked();
    UpdateControls();
    if (plot) {
        picPreview->show();
        // Going back to the stored width runs Form_Resize when the size changes, and that lays out
        // once; PrintScale below lays out again.
        SetWindowWidth(static_cast<int>(std::lround(prevsize_)));
        PrintScale();
    } else {
        picPreview->hide();
        // With the preview hidden, Form_Resize returns at once, so the compact size is not pulled
        // back to the square shape.
        resize(TwipsToPixelsX(kCompactWidth), TwipsToPixelsY(kCompactHeight));
    }
}

void frmPrint::PrintScale()
{
    // While false, text written into the boxes here does not restart the timer.
    bready_ = false;
    PrintLayoutInput in;
    in.left = S(txtLeft->text());
    in.top = S(txtTop->text());
    in.scale = S(txtScale->text());
    in.minLeft = minleft_;
    in.minTop = mintop_;
    in.paperWidth = paperw_;
    in.paperHeight = paperh_;
    // Only the picture's proportions count.
    in.pictureWidth = printpic_ ? printpic_->width() : 0;
    in.pictureHeight = printpic_ ? printpic_->height() : 0;
    in.fit = chkFit->isChecked();
    in.center = chkCenter->isChecked();
    // The previous layout goes in with the new text, so the layout can tell what changed.
    in.previous = lay_;
    const PrintLayoutResult laid = LayOutPrint(in);
    lay_ = laid.layout;
    // The layout tells which boxes to rewrite: a clamped margin or a fitted scale.
    for (const PrintBoxText& w : laid.writes) {
        QLineEdit* box = w.box == PrintBox::Left ? txtLeft : w.box == PrintBox::Top ? txtTop : txtScale;
        box->setText(Q(w.text));
    }
    // A fitted scale is computed, so it becomes editable again only when Fit is unchecked.
    scaleTyped_ = !in.fit;
    margins_ = laid.placing;
    UpdateControls();

    // Lets the new control states paint before the preview is drawn.
    QCoreApplication::processEvents();
    if (optPlot->isChecked()) Step([&] { DrawPreview(picPreview); });
    bready_ = true;
}

// ---------------------------------------------------------------------------------------------
// Private operations

void frmPrint::DrawPreview(PictureBox* picbox)
{
    // Clears the preview, then maps the layout and the margins onto the preview box in proportion
    // to the paper. The caller's picture is scaled into that rectangle; with no picture, only the
    // cleared paper shows.
    picbox->Cls();
    const PageRect r = PreviewImage(lay_, Val(txtLeft), Val(txtTop), picbox->width(), picbox->height(),
                                    Prn().PaperWidth(), Prn().PaperHeight());
    if (printpic_ && !printpic_->Picture().isNull()) {
        QPainter painter(&picbox->Image());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(r.x, r.y, r.width, r.height), printpic_->Picture());
    }
    picbox->update();
    QCoreApplication::processEvents();
}

void frmPrint::ShapePaper(bool landscape)
{
    // Fits a paper of paperw_ by paperh_ inches into the frame, and tells the layout whether the
    // page is landscape.
    const PageRect r = PreviewPaper(WidthTwips(previewFrame), HeightTwips(previewFrame), paperw_, paperh_, landscape);
    Place(picPreview, static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
          static_cast<int>(r.height));
}

void frmPrint::SetWindowWidth(int twips)
{
    resize(TwipsToPixelsX(twips), height());
    // When the size is already the settled one, Form_Resize is not entered again.
    if (size() != settled_) Form_Resize();
}

void frmPrint::StartTimer()
{
    // Each change starts the second again, so the layout follows a pause in typing.
    scaleTimer->start();
}

bool frmPrint::AskPrinterFile(QString& file)
{
    printFileDialog->SetDialogTitle("Print To File");
    printFileDialog->SetFileName("*.prn");
    printFileDialog->SetFilter("Printer Files (*.prn)|*.prn");
    // It opens in the folder that the owner's file dialogs share.
    const QString shared = sharedFolder_ ? sharedFolder_() : QString();
    // Without a shared folder, or with an empty one, the dialog opens in the data path.
    printFileDialog->SetInitDir(shared.isEmpty() ? services_.dataPath : shared);
    if (!printFileDialog->ShowSave()) return false;
    file = printFileDialog->FileName();
    return true;
}

void frmPrint::PrintCallerWindow(const QString& file)
{
    PagePrinter& p = Prn();
    QImage shot = callerform_ ? callerform_->grab().toImage() : QImage();
    // The error goes to the catch in cmdPrint_Click, which reports it.
    if (shot.isNull()) throw RunError("No window to print");
    // The window's size on the screen, made smaller when it does not fit the printable area.
    double w = PixelsToTwipsX(shot.width()), h = PixelsToTwipsY(shot.height());
    // k scales the window's screen size in twips against the printable area. The shot is printed
    // at the page origin, at w * k by h * k.
    double k = WindowPrintScale(w, h, p.PrintWidth(), p.PrintHeight());
    p.StartDoc(QString(kProgramTitle) + " Window", file);
    p.StartPage();
    p.DrawPicture(shot, 0, 0, RoundTwips(w * k), RoundTwips(h * k));
    p.EndPage();
    p.EndDoc();
}

// ---------------------------------------------------------------------------------------------
// Handlers

void frmPrint::cmdPrint_Click()
{
    // True only while a job is open. It is cleared before EndDoc, so a failure in EndDoc does not
    // abort a job that has already ended.
    bool inDoc = false;
    try {
        PagePrinter& p = Prn();
        // The fast-printing choice goes into the dialog and is stored again after OK.
        p.SetFastPrinting(AppSettings(services_).FastPrint());
        p.ShowDialog("");
        if (!p.DialogOK()) return;
        // The dialog may have changed the printer or its paper.
        PageSetup();
        AppSettings(services_).SetFastPrint(p.FastPrinting());

        const bool window = optWindow->isChecked();
        // Printing the window needs no picture; a plot does.
        if (!window && !printpic_) throw RunError("No page to print");
        // Printing to a file asks for the file, whichever kind of print.
        QString file;
        // Cancelling the file dialog ends the command without printing.
        if (p.PrintToFile() && !AskPrinterFile(file)) return;
        if (window) {
            PrintCallerWindow(file);
            return;
        }
        const QImage& picture = printpic_->Picture();
        const QString docName = QString(kProgramTitle) + " Page";
        // A printer file gets one copy. A printer gets one page for each copy, inside a single
        // job: for example, Copies 3 prints three pages.
        if (p.PrintToFile()) {
            p.StartDoc(docName, file);
            inDoc = true;
            p.StartPage();
            p.DrawPicture(picture, lay_.offx, lay_.offy, lay_.imgw, lay_.imgh);
            p.EndPage();
            inDoc = false;
            p.EndDoc();
        } else {
            p.StartDoc(docName, QString());
            inDoc = true;
            for (int copy = 1; copy <= p.Copies(); ++copy) {
                p.StartPage();
                p.DrawPicture(picture, lay_.offx, lay_.offy, lay_.imgw, lay_.imgh);
                p.EndPage();
            }
            inDoc = false;
            p.EndDoc();
        }
    } catch (const std::exception& e) {
        // A job left open by the failure ends without output (no partial printer file), so
        // the next one starts clean.
        if (inDoc) Step([&] { prn_->AbortDoc(); });
        MsgBox(services_.dialogs(), QString("Printing error: ") + QString::fromStdString(e.what()), MsgIcon::Exclamation);
    }
}

void frmPrint::cmdPrinter_Click()
{
    try {
        Prn().ShowDialog("Setup");
        PageSetup();
    } catch (const std::exception& e) {
        MsgBox(services_.dialogs(), QString("Print setup error: ") + QString::fromStdString(e.what()), MsgIcon::Exclamation);
    }
}

void frmPrint::cmdCancel_Click()
{
    services_.sounds.Play("Minimize");
    // A store that cannot be written does not keep the window open.
    Step([&] { AppSettings(services_).SetPrintPreviewSize(QString::number(WidthTwips(this))); });
    // Stopped so that no layout runs while the window is hidden.
    scaleTimer->stop();
    hide();
    // The caller disabled itself when it opened this window; here it becomes usable again.
    if (callerform_) {
        callerform_->setEnabled(true);
        callerform_->activateWindow();
        callerform_->setFocus();
    }
}

void frmPrint::optPort_Click()
{
    try {
        Prn().SetOrientation(1);
        PageSetup();
    } catch (const std::exception& e) {
        MsgBox(services_.dialogs(), QString("Print setup error: ") + QString::fromStdString(e.what()), MsgIcon::Exclamation);
    }
}

void frmPrint::optLand_Click()
{
    try {
        Prn().SetOrientation(2);
        PageSetup();
    } catch (const std::exception& e) {
        MsgBox(services_.dialogs(), QString("Print setup error: ") + QString::fromStdString(e.what()), MsgIcon::Exclamation);
    }
}

void frmPrint::optPlot_Click()
{
    // PageSetup switches between the preview window and the compact one.
    Step([&] { PageSetup(); });
}

void frmPrint::optWindow_Click()
{
    Step([&] { PageSetup(); });
}

// Fit changes the layout only after the pause, like typing does.
void frmPrint::chkFit_Click() { StartTimer(); }

void frmPrint::chkCenter_Click()
{
    // A fitted picture waits for the layout to say which margin places it.
    if (chkCenter->isChecked()) margins_ = PlacingMargins::None;
    else if (!chkFit->isChecked()) margins_ = PlacingMargins::Both;
    // The boxes are enabled at once, before the timed layout settles the margins.
    UpdateControls();
    StartTimer();
}

void frmPrint::txtLeft_Change()
{
    // False while PrintScale writes the box itself.
    if (bready_) StartTimer();
}

void frmPrint::txtTop_Change()
{
    if (bready_) StartTimer();
}

void frmPrint::txtScale_Change()
{
    if (bready_) StartTimer();
}

void frmPrint::txtLeft_GotFocus()
{
    // The margin spinner edits whichever of Left and Top last had focus.
    btopfocus_ = false;
    SelectText();
}

void frmPrint::txtTop_GotFocus()
{
    btopfocus_ = true;
    SelectText();
}

void frmPrint::txtScale_GotFocus() { SelectText(); }

void frmPrint::Timer1_Timer()
{
    // Stopped first, so each pause in typing gives one layout.
    scaleTimer->stop();
    PrintScale();
}

void frmPrint::VScroll1_Change(int value)
{
    // The value is subtracted, so -1 raises the scale and 1 lowers it. For example, 100 with -1
    // becomes 101. The scale never goes below 10.
    double scale = std::max<double>(Val(txtScale) - value, 10);
    txtScale->setText(Fmt(scale, "0"));
    // Setting the spinner back to 0 runs this handler again with 0, which only rewrites the text
    // and stops here. The pause spaces the steps out.
    if (value == 0) return;
    QCoreApplication::processEvents();
    QThread::msleep(100);
    scaleSpinner->setValue(0);
}

void frmPrint::VScroll2_Change(int value)
{
    QLineEdit* box = btopfocus_ ? txtTop : txtLeft;
    // Steps of 0.01 inch: 1.00 with -1 becomes 1.01. The timed layout clamps the result.
    box->setText(Fmt(Val(box) - value / 100.0, "0.00"));
    if (value == 0) return;
    QCoreApplication::processEvents();
    QThread::msleep(100);
    marginSpinner->setValue(0);
}

void frmPrint::Form_Resize()
{
    // resize() below raises resizeEvent again; the flag stops that from entering a second time.
    if (picPreview->isHidden() || inResize_) return;
    inResize_ = true;
    int w = WidthTwips(this), h = HeightTwips(this);
    w = std::max(w, kMinWidth);
    h = std::max(h, 3630);
    // The height always follows the width, whatever was dragged. A width of 8000 gives 5570, and
    // the smallest width gives the 3630 floor.
    h = w - kHeightLess;
    QSize target(TwipsToPixelsX(w), TwipsToPixelsY(h));
    settled_ = target;
    if (size() != target) resize(target);

    // The preview stays square: at 8000 wide, its side is 8000 - 3585 = 4415.
    int side = w - kPictureLess;
    Place(previewFrame, kPictureLeft, kPictureTop, side, side);
    int p1left = previewFrame->x(), p1w = previewFrame->width();
    // The label sits centred, 60 twips from the top; the hint sits 60 twips below the frame.
    previewLabel->move(p1left + (p1w - previewLabel->width()) / 2, TwipsToPixelsY(60));
    resizeHint->move(p1left + (p1w - resizeHint->width()) / 2,
                     previewFrame->y() + previewFrame->height() + TwipsToPixelsY(60));
    Step([&] { ShapePaper(Prn().Orientation() == 2); });
    Step([&] { PrintScale(); });
    // PageSetup restores this width when plot printing is chosen again.
    prevsize_ = w;
    inResize_ = false;
}

void frmPrint::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (size() != settled_) Form_Resize();
}

void frmPrint::closeEvent(QCloseEvent* event)
{
    // Closing the window any other way is Done.
    event->ignore();
    if (isVisible()) cmdCancel_Click();
}

// Escape goes through reject, so it does the same as Done.
void frmPrint::reject() { cmdCancel_Click(); }

bool frmPrint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtLeft) txtLeft_GotFocus();
        if (watched == txtTop) txtTop_GotFocus();
        if (watched == txtScale) txtScale_GotFocus();
    }
    // The filter only watches: every event still passes on.
    return QDialog::eventFilter(watched, event);
}

}  // namespace dunmor
