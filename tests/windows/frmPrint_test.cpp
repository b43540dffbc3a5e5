/*
 * Tests the print window against a scripted page printer and against the real Qt printer writing
 * PDF files. The fixture puts the printer, a settings store, a sound listener and scripted file
 * dialogs into the shared services, and keeps one caller widget holding a hidden picture box. Open
 * hands that caller and picture to the window the way a caller does. Each test then drives the
 * window's boxes, check boxes and buttons and checks several things: the layout numbers in twips,
 * which controls are enabled, the window's size, the jobs the printer records, the stored settings
 * and the message boxes shown. Two further tests at the end run the real printer's metrics and its
 * own dialogs.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>

#include "ModalWait.h"
#include "WindowTest.h"
#include "common/AppInfo.h"
#include "common/RunError.h"
#include "common/SafeFile.h"
#include "windows/output/frmPrint.h"
#include "ScriptedPagePrinter.h"
#include "ScriptedFileDialogs.h"
#include "platform/PictureBox.h"
#include "platform/SettingsStore.h"
#include "platform/Sounds.h"
#include "platform/Twips.h"
#include "windows/common/ProgramWide.h"
#include "PdfPages.h"

using namespace dunmor;

namespace {

using test::PdfPages;

class PrintTest : public test::WindowTest {
protected:
    // Everything the window reads from services() is installed here, before any test calls
    // Print(), because the window is built with services() and picks up the printer factory and
    // settings from there.
    void SetUp() override
    {
        WindowTest::SetUp();
        // One printer object serves every call of the factory, so the test's handle sees each job,
        // page and orientation change the window makes.
        printer = std::make_shared<ScriptedPagePrinter>();  // Letter, 0.25-inch offsets
        services().printerFactory = [this]() -> std::shared_ptr<PagePrinter> { return printer; };
        store = std::make_unique<SettingsStore>();
        services().settings = store.get();
        // Sound names are collected in the order they play, so a test can check for example that
        // opening plays "Maximize" and Done then adds "Minimize".
        services().sounds.SetListener([this](const QString& name) { sounds.push_back(name); });
        files = std::make_unique<ScriptedFileDialogs>(services());
        caller = std::make_unique<QWidget>();
        caller->setObjectName("caller");
        // A 600 x 467 caller is placed and shown so the print window has a real frame to centre
        // itself over.
        caller->setGeometry(100, 100, 600, 467);
        caller->show();
        // The picture box is created with the caller as its parent and is only used as the page's
        // image source, so it stays hidden.
        pic = new PictureBox(caller.get());
        pic->hide();
        // Every test starts with a 600 x 400 page unless it redraws one.
        SetPage(600, 400);  // width one and a half times the height
    }
    void TearDown() override
    {
        // The window goes first, while the printer factory, sounds and settings it was built with
        // are still in place; the services are cleared only after that.
        UnloadPrint();
        services().printerFactory = nullptr;
        services().sounds.SetListener(nullptr);
        files.reset();
        services().settings = nullptr;
        store.reset();
        caller.reset();
        WindowTest::TearDown();
    }

    void SetPage(int w, int h)
    {
        // Resizing and clearing first means a smaller page never keeps pixels of an earlier,
        // larger one.
        pic->SetSize(w, h);
        pic->ClearPicture();
        QPainter p(&pic->Image());
        p.setPen(QPen(Qt::blue, 6));
        // A 6-pixel blue frame, a diagonal and the word "Page" give the picture visible content,
        // so a test can tell it apart from a red fill or a blank image.
        p.drawRect(10, 10, w - 20, h - 20);
        p.drawLine(10, h - 10, w - 10, 10);
        p.setFont(QFont("Sans", 20));
        p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, "Page");
    }

    // The program's settings, read and written as the program does.
    QString Setting(const char* name) { return services().ReadSetting(AppName, name, ""); }
    void SetSetting(const char* name, const QString& value) { services().WriteSetting(AppName, name, value); }

    // The print window, kept between uses as the main window keeps it.
    frmPrint& Print()
    {
        // The window is built lazily, on first use, and then reused, so choices made on one
        // opening are still there on the next.
        if (!print_) print_ = std::make_unique<frmPrint>(services(), nullptr);
        return *print_;
    }
    frmPrint* ExistingPrint() const { return print_.get(); }
    // Dropping the window makes the next Print() build a fresh one, which reads the stored
    // settings again.
    void UnloadPrint() { print_.reset(); }

    // Opens the window as a caller does.
    frmPrint& Open()
    {
        frmPrint& f = Print();
        // PrintSetup receives the caller and its picture. Disabling the caller afterwards copies
        // what a real caller does, and Done must enable it again, which the opening test checks.
        f.PrintSetup(caller.get(), pic);
        caller->setEnabled(false);
        return f;
    }

    std::shared_ptr<ScriptedPagePrinter> printer;
    std::unique_ptr<QWidget> caller;
    PictureBox* pic = nullptr;
    std::unique_ptr<SettingsStore> store;
    std::vector<QString> sounds;
    std::unique_ptr<ScriptedFileDialogs> files;  // the "Print To File" dialog
    // Owned here, so TearDown and UnloadPrint decide when the window is destroyed.
    std::unique_ptr<frmPrint> print_;
};

// ---------------------------------------------------------------------------------------------
// Layout on Letter portrait, 0.25-inch offsets: a printable area of 11520 x 15120 twips.

struct LayoutCase {
    // Label shown by SCOPED_TRACE when a case fails.
    const char* name;
    int picW, picH;
    bool fit, center;
    // Texts typed into the scale, left and top boxes before the layout runs; an empty text stands
    // for an empty margin.
    const char *scale, *left, *top;
    // Expected picture size and offsets in twips, measured from the printable area's corner.
    int imgw, imgh, offx, offy;
    // Texts the three boxes show once the layout has clamped or recomputed them.
    const char *boxLeft, *boxTop, *boxScale;
    // Expected enabled state of the left, top and scale boxes; the scale state also covers the
    // scale spinner.
    bool leftOn, topOn, scaleOn;
    const char* leftPassesThrough;  // a text the left box shows on the way, or nullptr
};

// Worked case, "fit, top 1.00": fitting 600 x 400 to the 11520-twip width gives a height of 400 *
// 11520 / 600 = 7680. The top margin of 1.00 inch is 1440 twips, less the 360-twip offset, which
// is 1080. When the picture is centred, offy = (15120 - 7680) / 2 = 3720, and the top box shows
// (3720 + 360) / 1440 = 2.83. At scale 50, left 20 is pulled back so the picture still fits: 11520
// - 5760 = 5760, which the box shows as 4.25.
const LayoutCase kLayoutCases[] = {
    {"fit, top 1.00", 600, 400, true, false, "100", "", "1.00", 11520, 7680, 0, 1080,
     "0.25", "1.00", "100", false, true, false, nullptr},
    {"fit and centred", 600, 400, true, true, "100", "", "1.00", 11520, 7680, 0, 3720,
     "0.25", "2.83", "100", false, false, false, nullptr},
    {"scale 50, margins 1.00", 600, 400, false, false, "50", "1.00", "1.00", 5760, 3840, 1080, 1080,
     "1.00", "1.00", "50", true, true, true, nullptr},
    {"scale 50, left 20", 600, 400, false, false, "50", "20", "1.00", 5760, 3840, 5760, 1080,
     "4.25", "1.00", "50", true, true, true, "7.50"},
    {"empty margins", 600, 400, false, false, "50", "", "", 5760, 3840, 0, 0,
     "0.25", "0.25", "50", true, true, true, nullptr},
    {"scale 300", 600, 400, false, false, "300", "1.00", "1.00", 11520, 7680, 0, 1080,
     "0.25", "1.00", "100", true, true, true, nullptr},
    {"scale 50 centred", 600, 400, false, true, "50", "1.00", "1.00", 5760, 3840, 2880, 5640,
     "2.25", "4.17", "50", false, false, true, nullptr},
    {"tall picture, fit, left 1.00", 400, 600, true, false, "100", "1.00", "3.00", 10080, 15120, 1080, 0,
     "1.00", "0.25", "100", true, false, false, nullptr},
    // 341 x 11520 / 512 = 7672.5: halves go to the even neighbour.
    {"halves to even", 512, 341, true, true, "100", "", "", 11520, 7672, 0, 3724,
     "0.25", "2.84", "100", false, false, false, nullptr},
    {"scale below 1 taken as 1", 600, 400, false, false, "-50", "1.00", "1.00", 115, 77, 1080, 1080,
     "1.00", "1.00", "1", true, true, true, nullptr},
};

TEST_F(PrintTest, LayoutCases)
{
    frmPrint& f = Open();
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        SetPage(c.picW, c.picH);
        // SetPage has just redrawn the box after Open handed it over, so the picture is frozen
        // again before the layout reads its size.
        pic->FreezeImage();
        f.chkFit->setChecked(c.fit);
        f.chkCenter->setChecked(c.center);
        f.txtScale->setText(c.scale);
        f.txtLeft->setText(c.left);
        f.txtTop->setText(c.top);
        QStringList leftTexts;
        // Every text the left box takes during PrintScale is recorded, including passing values
        // such as 7.50 that are later replaced.
        auto conn = QObject::connect(f.txtLeft, &QLineEdit::textChanged,
                                     [&](const QString& t) { leftTexts << t; });
        // The setText calls above have started the recompute timer. Stopping it here lets the last
        // check show whether PrintScale itself restarted it.
        f.scaleTimer->stop();
        f.PrintScale();
        // The lambda captures leftTexts by reference, so it is disconnected before the next loop
        // turn replaces that list.
        QObject::disconnect(conn);
        PrintLayout L = f.layout();
        EXPECT_EQ(L.printw, 11520);
        EXPECT_EQ(L.printh, 15120);
        // For the tall 400 x 600 picture, fitting goes by height: 400 * 15120 / 600 = 10080 wide.
        // For scale -50, taken as 1, the size is 1% of the full-width size: 115.2 rounds to 115
        // and 76.8 to 77.
        EXPECT_EQ(L.imgw, c.imgw);
        EXPECT_EQ(L.imgh, c.imgh);
        EXPECT_EQ(L.offx, c.offx);
        EXPECT_EQ(L.offy, c.offy);
        EXPECT_EQ(f.txtLeft->text(), c.boxLeft);
        EXPECT_EQ(f.txtTop->text(), c.boxTop);
        EXPECT_EQ(f.txtScale->text(), c.boxScale);
        EXPECT_EQ(f.txtLeft->isEnabled(), c.leftOn);
        EXPECT_EQ(f.txtTop->isEnabled(), c.topOn);
        EXPECT_EQ(f.txtScale->isEnabled(), c.scaleOn);
        EXPECT_EQ(f.scaleSpinner->isEnabled(), c.scaleOn);
        if (c.leftPassesThrough) {
            EXPECT_TRUE(leftTexts.contains(c.leftPassesThrough)) << leftTexts.join(" ").toStdString();
        }
        EXPECT_TRUE(f.bready());
        // The texts written by the layout do not start the recompute timer.
        EXPECT_FALSE(f.scaleTimer->isActive());
    }
}

// Letter is 8.5 x 11 inches with 0.25-inch offsets: the printer set-up keeps a margin within
// the paper less the offset, the layout within the paper less one inch, neither below the offset.
TEST_F(PrintTest, MarginsKeptOnThePaper)
{
    // Each case types a left and a top margin and lists the first texts each box passes through
    // during page set-up.
    struct Case {
        const char *left, *top;
        QStringList leftTexts, topTexts;  // what each box shows on the way
    };
    // Left 20 is first held to 8.5 - 0.25 = 8.25, then to the paper less one inch, 7.50. Top 20
    // goes to 10.75, then 10.00. Values of 0.10 and -3 are raised to the 0.25 offset.
    const Case cases[] = {
        {"20", "20", {"8.25", "7.50"}, {"10.75", "10.00"}},
        {"8.00", "10.50", {"7.50"}, {"10.00"}},
        {"0.10", "-3", {"0.25"}, {"0.25"}},
    };
    frmPrint& f = Open();
    f.chkFit->setChecked(false);
    f.chkCenter->setChecked(false);
    // A 1% scale keeps the picture tiny, so the picture's own size never pulls the margins back
    // further than the paper limits.
    f.txtScale->setText("1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        f.txtLeft->setText(c.left);
        f.txtTop->setText(c.top);
        QStringList leftTexts, topTexts;
        auto l = QObject::connect(f.txtLeft, &QLineEdit::textChanged, [&](const QString& t) { leftTexts << t; });
        auto t = QObject::connect(f.txtTop, &QLineEdit::textChanged, [&](const QString& t) { topTexts << t; });
        f.PageSetup();
        QObject::disconnect(l);
        QObject::disconnect(t);
        // Only the leading texts are compared; later recomputations may add more texts after them.
        EXPECT_EQ(leftTexts.mid(0, c.leftTexts.size()), c.leftTexts) << leftTexts.join(" ").toStdString();
        EXPECT_EQ(topTexts.mid(0, c.topTexts.size()), c.topTexts) << topTexts.join(" ").toStdString();
    }
    // The setText calls left the timer running, and it is stopped so it cannot fire during
    // TearDown.
    f.scaleTimer->stop();
}

TEST_F(PrintTest, LayoutGoesOnWithoutAPicture)
{
    // An empty page (0 x 0) divides by zero inside the layout: it finishes all the same.
    pic->SetSize(0, 0);
    frmPrint& f = Open();
    // A 0 x 0 page has no size to divide by; the layout still completes, marks itself ready and
    // puts the left margin back to the 0.25 offset.
    f.PrintScale();
    EXPECT_TRUE(f.bready());
    EXPECT_EQ(f.txtLeft->text(), "0.25");
    // No error box is shown for the empty page.
    EXPECT_TRUE(dialogs().shown().empty());
}

// ---------------------------------------------------------------------------------------------
// Opening, placement, resize, Done

TEST_F(PrintTest, OpensOverTheCallerAndDoneGivesItBack)
{
    // Giving the caller an icon lets the test see that the printer icon pixmap gets filled.
    caller->setWindowIcon(QIcon(QPixmap(16, 16)));
    frmPrint& f = Open();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), "Pexor Dunmor Print");
    EXPECT_EQ(f.labPrinter->text(), "Print to: Scripted Printer");
    // With no stored size, the window opens 6060 twips wide, and its height is always its width
    // less 2430 twips.
    EXPECT_EQ(f.width(), TwipsToPixelsX(6060));
    EXPECT_EQ(f.height(), TwipsToPixelsY(6060 - 2430));
    QRect c = caller->frameGeometry();
    // Centred on the caller's frame, allowing one pixel for integer halving.
    EXPECT_NEAR(f.x(), c.x() + (c.width() - f.width()) / 2, 1);
    EXPECT_NEAR(f.y(), c.y() + (c.height() - f.height()) / 2, 1);
    EXPECT_FALSE(f.printerIcon->pixmap().isNull());
    // Portrait paper box inside the preview frame.
    EXPECT_EQ(f.previewFrame->width(), TwipsToPixelsX(6060 - 3585));
    EXPECT_GT(f.picPreview->height(), f.picPreview->width());
    EXPECT_EQ(f.txtLeft->text(), "0.25");
    EXPECT_EQ(f.txtScale->text(), "100");
    EXPECT_EQ(sounds, std::vector<QString>{"Maximize"});

    f.cmdCancel->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(caller->isEnabled());
    // Done stores the window width in twips and only hides the window.
    EXPECT_EQ(Setting("PrintPreviewSize"), "6060");
    EXPECT_EQ(sounds, (std::vector<QString>{"Maximize", "Minimize"}));
    // Hidden, not unloaded: the choices stay for the next page.
    EXPECT_EQ(ExistingPrint(), &f);
}

TEST_F(PrintTest, PreviewSizeSetting)
{
    struct Case {
        const char* stored;
        int width;
    };
    // A stored 7000 is used as it stands. Non-numeric text, an empty value and 3420, which is
    // below the smallest width, all fall back to 6060.
    for (Case c : {Case{"7000", 7000}, Case{"abc", 6060}, Case{"", 6060}, Case{"3420", 6060}}) {
        SCOPED_TRACE(c.stored);
        SetSetting("PrintPreviewSize", c.stored);
        frmPrint& f = Open();
        EXPECT_EQ(f.width(), TwipsToPixelsX(c.width));
        // Unloaded so the next Open builds a window that reads the newly stored value.
        UnloadPrint();
    }
}

// A stored width whose window, as high as its width asks, would stand out of the screen's
// available area is made smaller, and the window stays inside the area, also over a caller
// near the screen's edge.
TEST_F(PrintTest, StoredSizeKeptInsideTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The stored width is the whole available width, so the height derived from it can overflow
    // the area.
    SetSetting("PrintPreviewSize", QString::number(PixelsToTwipsX(area.width())));
    // The caller hangs half off the bottom-right corner, which pushes the centred window out
    // unless it is moved back inside.
    caller->move(area.right() - caller->width() / 2, area.bottom() - caller->height() / 2);
    frmPrint& f = Open();
    EXPECT_TRUE(area.contains(f.frameGeometry())) << f.frameGeometry().x() << "," << f.frameGeometry().y() << " "
                                                  << f.frameGeometry().width() << "x" << f.frameGeometry().height();
    // Even after shrinking, the height keeps the rule of width less 2430 twips.
    EXPECT_EQ(f.height(), TwipsToPixelsY(PixelsToTwipsX(f.width()) - 2430));
}

TEST_F(PrintTest, ResizeKeepsTheShape)
{
    frmPrint& f = Open();
    f.resize(500, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.width(), 500);
    // The 100-pixel height asked for is replaced by the height derived from the 500-pixel width.
    EXPECT_EQ(f.height(), TwipsToPixelsY(500 * TwipsPerPixelX() - 2430));
    EXPECT_EQ(f.previewFrame->width(), TwipsToPixelsX(500 * TwipsPerPixelX() - 3585));
    // The preview frame stays square, with the label and resize hint centred over it to within one
    // pixel.
    EXPECT_EQ(f.previewFrame->height(), f.previewFrame->width());
    EXPECT_NEAR(f.previewLabel->x() + f.previewLabel->width() / 2.0,
                f.previewFrame->x() + f.previewFrame->width() / 2.0, 1);
    EXPECT_NEAR(f.resizeHint->x() + f.resizeHint->width() / 2.0, f.previewFrame->x() + f.previewFrame->width() / 2.0,
                1);
    // prevsize keeps the width in twips and is not rounded to pixels.
    EXPECT_DOUBLE_EQ(f.prevsize(), 500 * TwipsPerPixelX());
    // Below the smallest size it springs back.
    f.resize(200, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.width(), TwipsToPixelsX(6060));
    EXPECT_EQ(f.height(), TwipsToPixelsY(3630));
}

TEST_F(PrintTest, LandscapeSwapsThePaper)
{
    frmPrint& f = Open();
    f.optLand->setChecked(true);
    // Orientation 2 is the landscape value the printer reports. The printable width becomes 11
    // inches less the two offsets: 15840 - 720 = 15120.
    EXPECT_EQ(printer->Orientation(), 2);
    EXPECT_DOUBLE_EQ(f.paperw(), 11.0);
    EXPECT_EQ(f.layout().printw, 15120);
    EXPECT_GT(f.picPreview->width(), f.picPreview->height());
    // A set-up dialog that turns the paper back selects Portrait.
    printer->onSetup = [](ScriptedPagePrinter& p) { p.SetOrientation(1); };
    f.cmdPrinter->click();
    EXPECT_TRUE(f.optPort->isChecked());
    EXPECT_EQ(f.layout().printw, 11520);
    EXPECT_GT(f.picPreview->height(), f.picPreview->width());
}

TEST_F(PrintTest, CenterAndFitEnableTheBoxes)
{
    frmPrint& f = Open();
    f.chkFit->setChecked(false);
    f.chkCenter->setChecked(true);
    EXPECT_FALSE(f.txtLeft->isEnabled());
    EXPECT_FALSE(f.txtTop->isEnabled());
    // Ticking Center starts the recompute timer, and the layout runs later.
    EXPECT_TRUE(f.scaleTimer->isActive());
    f.chkCenter->setChecked(false);
    EXPECT_TRUE(f.txtLeft->isEnabled());
    EXPECT_TRUE(f.txtTop->isEnabled());
    // With Fit ticked, unticking Center leaves the boxes for the layout to decide.
    f.chkFit->setChecked(true);
    f.chkCenter->setChecked(true);
    f.chkCenter->setChecked(false);
    // With Fit on, unticking Center does not turn the boxes on by itself.
    EXPECT_FALSE(f.txtLeft->isEnabled());
    EXPECT_FALSE(f.txtTop->isEnabled());
    f.PrintScale();
    // The layout then decides: a 600 x 400 picture fills the width, so only the top margin can
    // still place it.
    EXPECT_FALSE(f.txtLeft->isEnabled());
    EXPECT_TRUE(f.txtTop->isEnabled());
}

// What the user may change in each state the layout leaves: the plot or only the window to
// print, fitted or at a typed scale, centred or placed by its margins, and when fitted the
// picture's shape (the margin across the side it does not fill places it).
TEST_F(PrintTest, EnablingTable)
{
    struct Row {
        const char* name;
        bool plot, fit, center;
        int picW, picH;
        bool scale, left, top;
    };
    const Row rows[] = {
        {"plot, fitted across the width", true, true, false, 600, 400, false, false, true},
        {"plot, fitted down the height", true, true, false, 400, 600, false, true, false},
        {"plot, fitted and centred", true, true, true, 600, 400, false, false, false},
        {"plot at a scale", true, false, false, 600, 400, true, true, true},
        {"plot at a scale, centred", true, false, true, 400, 600, true, false, false},
        {"window", false, false, false, 600, 400, false, false, false},
        {"window, fitted", false, true, true, 600, 400, false, false, false},
        {"back to the plot, fitted down the height", true, true, false, 400, 600, false, true, false},
    };
    frmPrint& f = Open();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        (r.plot ? f.optPlot : f.optWindow)->setChecked(true);
        SetPage(r.picW, r.picH);
        pic->FreezeImage();
        f.chkFit->setChecked(r.fit);
        f.chkCenter->setChecked(r.center);
        f.scaleTimer->stop();
        // The layout runs only for the plot, because in window mode the page's margins and scale
        // do not apply.
        if (r.plot) f.PrintScale();
        const std::pair<QWidget*, bool> expected[] = {
            {f.optPlot, true},         {f.optWindow, true},       {f.cmdPrinter, true},      {f.cmdPrint, true},
            {f.cmdCancel, true},       {f.frOrientation, r.plot}, {f.optPort, r.plot},       {f.optLand, r.plot},
            {f.frScale, r.plot},       {f.chkFit, r.plot},        {f.frMargins, r.plot},     {f.chkCenter, r.plot},
            {f.marginSpinner, r.plot}, {f.txtScale, r.scale},     {f.scaleSpinner, r.scale}, {f.txtLeft, r.left},
            {f.txtTop, r.top},
        };
        // The object name printed with a failure shows which control broke the row.
        for (const auto& [w, on] : expected) EXPECT_EQ(w->isEnabled(), on) << w->objectName().toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// Spinners and the recompute timer

// The margin and scale boxes select their whole text however they get the focus, so that a
// value typed after a click replaces the old one.
TEST_F(PrintTest, ClickedBoxTakesWhatIsTypedWhole)
{
    frmPrint& f = Open();
    // The window is shown and activated, because a mouse click gives a box focus only in the
    // active window.
    f.show();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    f.chkFit->setChecked(false);
    f.chkCenter->setChecked(false);
    f.PrintScale();
    for (auto [box, text] : {std::pair{f.txtLeft, "1.5"}, {f.txtScale, "80"}, {f.txtTop, "2"}}) {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
        ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
        // If the click had not selected the old text, the typed text would be added to it and the
        // comparison would fail.
        QTest::keyClicks(box, text);
        EXPECT_EQ(box->text(), QString(text)) << box->objectName().toStdString();
    }
}

TEST_F(PrintTest, SpinnersStepAndSpringBack)
{
    frmPrint& f = Open();
    f.chkFit->setChecked(false);
    f.PrintScale();
    f.txtScale->setText("10");
    // The spinner's directions are reversed: a positive value steps down and a negative one steps
    // up. After each step the spinner is set back to 0. A down step from 10 leaves the box at 10.
    f.scaleSpinner->setValue(1);  // down arrow
    EXPECT_EQ(f.txtScale->text(), "10");
    EXPECT_EQ(f.scaleSpinner->value(), 0);
    f.scaleSpinner->setValue(-1);  // up arrow
    EXPECT_EQ(f.txtScale->text(), "11");

    // The margin spinner works on the box that had the focus last: Left at first.
    f.txtLeft->setText("1.00");
    f.txtTop->setText("1.00");
    // The margin spinner moves in steps of 0.01 inch: 1.00 becomes 1.01.
    f.marginSpinner->setValue(-1);
    EXPECT_EQ(f.txtLeft->text(), "1.01");
    QFocusEvent in(QEvent::FocusIn);
    // A focus-in event sent straight to the top box moves the spinner's target without needing a
    // visible, active window.
    QApplication::sendEvent(f.txtTop, &in);
    EXPECT_TRUE(f.btopfocus());
    f.marginSpinner->setValue(1);
    EXPECT_EQ(f.txtTop->text(), "0.99");
    EXPECT_EQ(f.marginSpinner->value(), 0);
}

TEST_F(PrintTest, TypingRecomputesOneSecondLater)
{
    frmPrint& f = Open();
    f.chkFit->setChecked(false);
    f.scaleTimer->stop();
    f.PrintScale();
    ASSERT_FALSE(f.scaleTimer->isActive());
    f.txtScale->setText("50");
    EXPECT_TRUE(f.scaleTimer->isActive());
    EXPECT_EQ(f.scaleTimer->interval(), 1000);
    // Events handled right away do not run the layout, so the image is still the full 11520 twips
    // wide.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.layout().imgw, 11520);
    // The second gone by: the timer's next tick, brought forward.
    f.scaleTimer->setInterval(0);
    while (f.scaleTimer->isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(f.layout().imgw, 5760);
}

// ---------------------------------------------------------------------------------------------
// Printing

TEST_F(PrintTest, TwoCopiesAreTwoPagesOfOneJob)
{
    frmPrint& f = Open();
    f.txtTop->setText("1.00");
    f.PrintScale();
    // The scripted dialog answers with two copies. Both must come out as pages of the single
    // document, not as two jobs.
    printer->QueueDialog({true, false, 2, false, std::nullopt});
    f.cmdPrint->click();
    ASSERT_EQ(printer->docs().size(), 1u);
    const auto& doc = printer->docs()[0];
    EXPECT_EQ(doc.name, "Pexor Dunmor Page");
    EXPECT_EQ(doc.file, "");
    EXPECT_TRUE(doc.ended);
    ASSERT_EQ(doc.pages.size(), 2u);
    for (const auto& page : doc.pages) {
        ASSERT_EQ(page.draws.size(), 1u);
        const auto& d = page.draws[0];
        EXPECT_EQ(d.picture.size(), QSize(600, 400));
        // Every copy draws the same picture as the first page.
        EXPECT_EQ(d.picture, doc.pages[0].draws[0].picture);
        // Drawn at the layout's place: offsets 0 and 1080, size 11520 x 7680, as in the layout
        // table.
        EXPECT_EQ(std::vector<int>({d.x, d.y, d.width, d.height}), std::vector<int>({0, 1080, 11520, 7680}));
        EXPECT_TRUE(page.ended);
    }
    // The printer had fast printing on before the dialog opened, and after the print "False" is
    // stored.
    EXPECT_EQ(printer->fastBeforeDialog(), std::vector<bool>{true});
    EXPECT_EQ(Setting("FastPrint"), "False");
    EXPECT_TRUE(files->shown().empty());
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(PrintTest, PrintsTheFrozenPicture)
{
    frmPrint& f = Open();
    // Drawing on the caller's box after the hand-over changes nothing printed.
    pic->Image().fill(Qt::red);
    // Default dialog answer, so the print goes ahead.
    printer->QueueDialog({});
    f.cmdPrint->click();
    ASSERT_EQ(printer->docs().size(), 1u);
    // A pixel on the drawn frame line is checked: it is not red, so the print used the picture
    // frozen at hand-over.
    EXPECT_NE(printer->docs()[0].pages[0].draws[0].picture.pixelColor(300, 5), QColor(Qt::red));
}

TEST_F(PrintTest, CancelledPrintDialogPrintsAndStoresNothing)
{
    // FastPrint stored as "0" reaches the printer as off before the dialog, and a cancelled dialog
    // leaves the stored value alone.
    SetSetting("FastPrint", "0");
    frmPrint& f = Open();
    printer->QueueDialog({false, false, 1, true, std::nullopt});
    f.cmdPrint->click();
    EXPECT_TRUE(printer->docs().empty());
    EXPECT_EQ(printer->fastBeforeDialog(), std::vector<bool>{false});
    EXPECT_EQ(Setting("FastPrint"), "0");
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(PrintTest, PrintToFileWritesOnePage)
{
    frmPrint& f = Open();
    // The dialog answer chooses printing to a file with two copies. The Print To File dialog then
    // supplies the path, and only one page is written.
    printer->QueueDialog({true, true, 2, std::nullopt, std::nullopt});
    const QString path = QDir::toNativeSeparators(tempPath("page.prn"));
    files->QueueAnswer(path);
    f.cmdPrint->click();
    ASSERT_EQ(files->shown().size(), 1u);
    const FileDialogRequest& asked = files->last();
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.dialogTitle, "Print To File");
    EXPECT_EQ(asked.fileName, "*.prn");
    EXPECT_EQ(asked.nameFilters, QStringList{"Printer Files (*.prn)"});
    ASSERT_EQ(printer->docs().size(), 1u);
    EXPECT_EQ(printer->docs()[0].file, path);
    EXPECT_EQ(printer->docs()[0].pages.size(), 1u);

    // Cancelling the file dialog ends the command quietly.
    printer->QueueDialog({true, true, 1, std::nullopt, std::nullopt});
    // The second dialog answer goes to file again; cancelling the file dialog leaves the document
    // count at one and shows no box.
    files->QueueCancel();
    f.cmdPrint->click();
    EXPECT_EQ(printer->docs().size(), 1u);
    EXPECT_TRUE(dialogs().shown().empty());
}

// The real printer with its print dialog answered by the script: print to a file.
class FileQtPrinter : public QtPagePrinter {
public:
    FileQtPrinter()
    {
        // A PDF at Letter size with 18-point (0.25-inch) margins gives the same 11520 x 15120 twip
        // printable area as the scripted printer.
        printer().setOutputFormat(QPrinter::PdfFormat);
        printer().setPageSize(QPageSize(QPageSize::Letter));
        printer().setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
    }
    // Stands in for the print dialog without opening one: the dialog succeeds, prints to a file
    // and asks for two copies.
    void ShowDialog(const QString&) override { SetDialogResult(true, true, 2); }
};

TEST_F(PrintTest, PrintToFileWritesARealPdf)
{
    services().printerFactory = [] { return std::make_shared<FileQtPrinter>(); };
    frmPrint& f = Open();
    EXPECT_EQ(f.labPrinter->text(), "Print to: PDF file");
    EXPECT_EQ(f.layout().printw, 11520);
    EXPECT_EQ(f.layout().printh, 15120);
    f.txtTop->setText("1.00");
    f.PrintScale();
    // DUNMOR_PDF_OUT, when set, sends the PDF to a chosen path; otherwise it goes to the test's
    // temporary folder.
    QString path = qEnvironmentVariable("DUNMOR_PDF_OUT", tempPath("page.prn"));
    files->QueueAnswer(QDir::toNativeSeparators(path));
    f.cmdPrint->click();
    EXPECT_TRUE(dialogs().shown().empty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray pdf = file.readAll();
    EXPECT_GT(pdf.size(), 0);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(PdfPages(pdf), 1);
    // 612 x 792 points is 8.5 x 11 inches at 72 points an inch.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 612.000000 792.000000]"));  // Letter
}

// A printer file that cannot be written whole: the report, no file (an old one stays as it
// was), and the next print to a good place writes the whole page.
TEST_F(PrintTest, FailedPrinterFileLeavesNoFileAndTheNextPrintWorks)
{
    services().printerFactory = [] { return std::make_shared<FileQtPrinter>(); };
    frmPrint& f = Open();
    // A folder named like a printer file cannot be opened as a file; this is the permission
    // failure.
    QDir().mkpath(tempPath("folder.prn"));
    const QString old = tempPath("old.prn");
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old page");
    }
    // The folder's listing is taken before any failure. It is compared after each one, so a
    // half-written or temporary file left behind would show up.
    const QStringList names = QDir(tempPath("")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    struct Case {
        const char* name;
        QString path;
        // SIZE_MAX means no disk limit is put in place for that case.
        size_t room;  // bytes the disk takes (SIZE_MAX: no limit)
        const char* text;
    };
    const Case cases[] = {
        {"a folder", tempPath("folder.prn"), SIZE_MAX, "Printing error: Permission denied"},
        {"a full disk", old, 100, "Printing error: Disk full"},
        {"a missing folder", tempPath("none/page.prn"), SIZE_MAX, "Printing error: Path not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().clear();
        files->QueueAnswer(QDir::toNativeSeparators(c.path));
        {
            std::optional<test::DiskLimit> full;
            // The disk limit exists only inside this block, so it has ended before the checks and
            // the good print that follow.
            if (c.room != SIZE_MAX) full.emplace(services(), c.room, ENOSPC);
            f.cmdPrint->click();
        }
        ASSERT_EQ(dialogs().shown().size(), 1u);
        EXPECT_EQ(dialogs().last().text, c.text);
        EXPECT_EQ(dialogs().last().icon, MsgIcon::Exclamation);
        // The listing matches, and old.prn keeps its content, even when the full disk happened
        // while writing over it.
        EXPECT_EQ(QDir(tempPath("")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), names);
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "old page");
    }
    dialogs().clear();
    const QString good = tempPath("page.prn");
    files->QueueAnswer(QDir::toNativeSeparators(good));
    f.cmdPrint->click();
    EXPECT_TRUE(dialogs().shown().empty());
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // A PDF ending in %%EOF shows the good print was finished after the failures.
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(PdfPages(pdf), 1);
}

TEST_F(PrintTest, PrintWindowIsCompactAndPrintsTheCaller)
{
    frmPrint& f = Open();
    f.optWindow->setChecked(true);
    // Print Window shrinks the window to 3425 x 3495 twips and hides the preview.
    EXPECT_EQ(f.width(), TwipsToPixelsX(3425));
    EXPECT_EQ(f.height(), TwipsToPixelsY(3495));
    EXPECT_TRUE(f.picPreview->isHidden());
    for (QWidget* w : std::initializer_list<QWidget*>{f.frMargins, f.frScale, f.frOrientation, f.txtLeft,
                                                      f.txtTop, f.txtScale, f.chkCenter, f.optPort})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    printer->QueueDialog({true, false, 3, std::nullopt, std::nullopt});
    f.cmdPrint->click();
    ASSERT_EQ(printer->docs().size(), 1u);
    ASSERT_EQ(printer->docs()[0].pages.size(), 1u);
    const auto& d = printer->docs()[0].pages[0].draws[0];
    EXPECT_EQ(d.picture.size(), caller->size());
    EXPECT_EQ(d.x, 0);
    // The caller's picture is drawn at its own size, converted to twips and rounded, at the left
    // edge of the printable area.
    EXPECT_EQ(d.width, static_cast<int>(std::lround(PixelsToTwipsX(caller->width()))));
    EXPECT_TRUE(printer->docs()[0].ended);

    // Done stores the compact width; the next run opens the preview at its smallest width.
    f.cmdCancel->click();
    // The compact width is what gets stored. It is under the smallest preview width, so a new
    // window in plot mode opens at 6060 instead.
    EXPECT_LT(Setting("PrintPreviewSize").toInt(), 3500);
    UnloadPrint();
    frmPrint& g = Open();
    g.optPlot->setChecked(true);
    EXPECT_EQ(g.width(), TwipsToPixelsX(6060));
    EXPECT_FALSE(g.picPreview->isHidden());
    EXPECT_TRUE(g.frScale->isEnabled());
}

// "Print Window" where the printer is a file printer asks for the file as the page does and
// writes the window there; a cancelled file dialog prints nothing and says nothing.
TEST_F(PrintTest, PrintWindowToAFileAsksForTheFile)
{
    services().printerFactory = [] { return std::make_shared<FileQtPrinter>(); };
    frmPrint& f = Open();
    f.optWindow->setChecked(true);
    const QString path = tempPath("window.prn");
    files->QueueAnswer(QDir::toNativeSeparators(path));
    f.cmdPrint->click();
    EXPECT_TRUE(dialogs().shown().empty()) << dialogs().last().text.toStdString();
    ASSERT_EQ(files->shown().size(), 1u);
    EXPECT_TRUE(files->last().save);
    EXPECT_EQ(files->last().dialogTitle, "Print To File");
    EXPECT_EQ(files->last().fileName, "*.prn");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(PdfPages(pdf), 1);
    file.close();

    // The first file is removed, so the check after the cancelled dialog cannot see a leftover
    // file.
    ASSERT_TRUE(QFile::remove(path));
    files->QueueCancel();
    f.cmdPrint->click();
    EXPECT_EQ(files->shown().size(), 2u);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(dialogs().shown().empty());

    // The scripted printer: the window's job goes to the chosen file.
    services().printerFactory = [this]() -> std::shared_ptr<PagePrinter> { return printer; };
    UnloadPrint();
    frmPrint& g = Open();
    g.optWindow->setChecked(true);
    printer->QueueDialog({true, true, 1, std::nullopt, std::nullopt});
    files->QueueAnswer(QDir::toNativeSeparators(path));
    g.cmdPrint->click();
    ASSERT_EQ(printer->docs().size(), 1u);
    EXPECT_EQ(printer->docs()[0].name, "Pexor Dunmor Window");
    // The window's job keeps the path exactly as the file dialog returned it, in native
    // separators.
    EXPECT_EQ(printer->docs()[0].file, QDir::toNativeSeparators(path));
    EXPECT_EQ(printer->docs()[0].pages.size(), 1u);
}

TEST_F(PrintTest, ReturningToPrintPlotRestoresTheWidth)
{
    frmPrint& f = Open();
    // A user-chosen width of 480 pixels must survive a switch to Print Window and back.
    f.resize(480, 400);
    QCoreApplication::processEvents();
    f.optWindow->setChecked(true);
    f.optPlot->setChecked(true);
    EXPECT_EQ(f.width(), 480);
    EXPECT_FALSE(f.picPreview->isHidden());
}

TEST_F(PrintTest, FailureBoxes)
{
    frmPrint& f = Open();
    // The failure set on ShowDialog applies to both buttons. Set-up and printing each report it
    // with their own prefix in an exclamation box under the program's title.
    printer->FailOn("ShowDialog", "Printer not ready");
    f.cmdPrinter->click();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "Print setup error: Printer not ready");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs().last().title, kProgramTitle);
    f.cmdPrint->click();
    EXPECT_EQ(dialogs().last().text, "Printing error: Printer not ready");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Exclamation);
}

TEST_F(PrintTest, FailedPageEndsTheJob)
{
    frmPrint& f = Open();
    printer->FailOn("DrawPicture", "Out of paper");
    printer->QueueDialog({});
    f.cmdPrint->click();
    EXPECT_EQ(dialogs().last().text, "Printing error: Out of paper");
    ASSERT_EQ(printer->docs().size(), 1u);
    EXPECT_TRUE(printer->docs()[0].ended);
    // The job is ended and marked aborted, so the broken page is not printed.
    EXPECT_TRUE(printer->docs()[0].aborted);  // nothing of the broken page is printed
}

}  // namespace

namespace {

// The real printer's own parts: metrics in twips, orientation, its dialogs when cancelled, and
// a printer file in a folder that does not exist.
TEST(QtPagePrinterTest, MetricsOrientationAndFailures)
{
    QtPagePrinter p;
    p.printer().setOutputFormat(QPrinter::PdfFormat);
    p.printer().setPageSize(QPageSize(QPageSize::Letter));
    // Margins of 18 and 36 points become 360 and 720 twips of left and top offset, at 20 twips to
    // a point.
    p.printer().setPageMargins(QMarginsF(18, 36, 18, 18), QPageLayout::Point);
    EXPECT_EQ(p.DeviceName(), "PDF file");
    // Letter paper is 8.5 x 11 inches, that is 12240 x 15840 twips.
    EXPECT_EQ(p.PaperWidth(), 12240);
    EXPECT_EQ(p.PaperHeight(), 15840);
    EXPECT_EQ(p.OffsetLeft(), 360);
    EXPECT_EQ(p.OffsetTop(), 720);
    // The printable size is the paper less both margins: 12240 - 720 across, and 15840 - 720 - 360
    // down.
    EXPECT_EQ(p.PrintWidth(), 11520);
    EXPECT_EQ(p.PrintHeight(), 15840 - 1080);
    p.SetOrientation(2);
    EXPECT_EQ(p.Orientation(), 2);
    EXPECT_EQ(p.PaperWidth(), 15840);
    EXPECT_EQ(p.PaperHeight(), 12240);
    // Back to portrait, so the dialog checks below can compare against the portrait width.
    p.SetOrientation(1);

    // Both dialogs cancelled as soon as they open.
    for (const char* kind : {"", "Setup"}) {
        SCOPED_TRACE(kind);
        // Any modal dialog that opens is rejected at once. The helper lives for one loop turn,
        // covering both the print and set-up dialogs.
        const test::WhenModal<QDialog> cancel([](QDialog* d) { d->reject(); });
        p.ShowDialog(kind);
        EXPECT_FALSE(p.DialogOK());
        // A cancelled dialog reports not OK and leaves the paper as it was.
        EXPECT_EQ(p.PaperWidth(), 12240);
    }
    // Any dialog kind other than "" or "Setup" throws RunError.
    EXPECT_THROW(p.ShowDialog("Other"), RunError);

    try {
        p.StartDoc("Doc", "/no/such/folder/page.prn");
        FAIL() << "no failure";
    } catch (const RunError& e) {
        // A printer file in a folder that does not exist fails when the document starts, with the
        // description "Path not found".
        EXPECT_EQ(e.Description(), "Path not found");
    }
}

// The print dialog asks for no printer file: that is chosen in the Print To File dialog alone.
TEST(QtPagePrinterTest, PrintDialogAsksForNoFile)
{
    QtPagePrinter p;
    p.SelectPrinter(QtPagePrinter::PdfPrinterName());
    bool seen = false;
    // A zero-delay single shot runs once the modal print dialog's own event loop is turning, which
    // lets it inspect and accept the dialog.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "no print dialog";
            return;
        }
        seen = true;
        // No text box but those inside the copies spinner.
        for (QLineEdit* e : d->findChildren<QLineEdit*>())
            EXPECT_NE(qobject_cast<QAbstractSpinBox*>(e->parentWidget()), nullptr) << "a text box";
        auto* toFile = d->findChild<QCheckBox*>("toFile");
        auto* copies = d->findChild<QSpinBox*>("copies");
        if (toFile && copies) {
            EXPECT_TRUE(toFile->isChecked());  // the PDF printer writes only to files
            copies->setValue(3);
        } else {
            ADD_FAILURE() << "no print-to-file box or copies spinner";
        }
        // Accepting passes the ticked to-file box and the three copies back through DialogOK,
        // PrintToFile and Copies.
        d->accept();
    });
    p.ShowDialog("");
    EXPECT_TRUE(seen);
    EXPECT_TRUE(p.DialogOK());
    EXPECT_TRUE(p.PrintToFile());
    EXPECT_EQ(p.Copies(), 3);
}

}  // namespace
