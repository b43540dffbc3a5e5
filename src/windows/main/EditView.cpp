// The edit view: data grid, weight histogram, weight entry (standard and millimetre sieves),
// normalising, the coarse-bin spinner and the buttons that lead on to the analysis and the
// cumulative curve.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QValidator>
#include <cmath>
#include <functional>
#include <limits>

#include "common/AppInfo.h"
#include "common/ErrorReport.h"
#include "common/Format.h"
#include "common/NumVal.h"
#include "common/RunError.h"
#include "platform/Chart.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "sample/Histogram.h"
#include "sample/WeightEntry.h"
#include "windows/main/EditView.h"
#include "windows/main/MainMenus.h"
#include "windows/main/ViewHost.h"
#include "analysis/Models.h"
#include "analysis/Spline.h"
#include "sample/ClassGrid.h"
#include "sample/DocumentEdits.h"
#include "sample/SampleDoc.h"
#include "platform/Services.h"
#include "windows/main/frmMain_Support.h"

namespace dunmor {

namespace {

// Refuses a text longer than the title and sample boxes hold; the box keeps its text and
// `refused` runs once the edit is over.
class LengthLimit : public QValidator {
public:
    LengthLimit(QObject* parent, std::function<void()> refused) : QValidator(parent), refused_(std::move(refused)) {}
    State validate(QString& text, int&) const override
    {
        if (text.size() <= ui::kTextBoxLimit) return Acceptable;
        QMetaObject::invokeMethod(parent(), refused_, Qt::QueuedConnection);
        return Invalid;
    }

private:
    std::function<void()> refused_;
};

using namespace ui;

constexpr double kTareLeft = 6600;  // Use Tare File beside the title box in a wide window
constexpr double kBoxWidth = 5415;  // the title and sample boxes in a wide window

}  // namespace

// ---- Design ----

namespace {

void Bordered(QLabel* l)
{
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    SetColours(l, Qt::white, Qt::black, true);
}

}  // namespace

EditView::EditView(ViewHost& host, SampleDoc& document, QFrame* frame)
    : QObject(frame), frEdit(frame), host_(host), doc(document)
{
    BuildClassOptions();
    BuildHead();
    BuildEntry();
    BuildGridAndChart();
    BuildModelOptions();
}

QPushButton* EditView::MakeButton(const char* name, const QString& caption, QRect place, void (EditView::*handler)())
{
    auto* b = new QPushButton(caption, frEdit);
    b->setObjectName(name);
    b->setGeometry(place);
    connect(b, &QPushButton::clicked, this, AsCommand(host_, [this, handler] { (this->*handler)(); }));
    return b;
}

// A key handler run as one command of the window.
void EditView::KeyCommand(void (EditView::*handler)(int&), int& keyAscii)
{
    host_.RunCommand([this, handler, &keyAscii] { (this->*handler)(keyAscii); });
}

// The file name, title and sample boxes, and the buttons of the head.
void EditView::BuildHead()
{
    // The head of the frame: file name, title, sample name.
    labFile = MakeLabel(frEdit, "labFile", "File:", 120, 300, 945, 255);
    fileNameBox = MakeTextBox(frEdit, "Text1", 1080, 240, 3255, 315);
    labTitle = MakeLabel(frEdit, "labTitle", "Title:", 120, 660, 945, 255);
    titleBox = MakeTextBox(frEdit, "Text2", 1080, 600, 5415, 315);
    labSample = MakeLabel(frEdit, "labSample", "Sample:", 120, 1020, 945, 255);
    sampleBox = MakeTextBox(frEdit, "Text3", 1080, 960, 5415, 315);
    // The title and sample boxes take texts of any length up to their limit, whole: an edit
    // (typing, pasting, dropping) that would pass it is refused with a message.
    auto limited = [this](QLineEdit* b, const QString& message) {
        b->setMaxLength(std::numeric_limits<int>::max());
        b->setValidator(new LengthLimit(b, [this, message] {
            MsgBox(host_.services().dialogs(), message, MsgIcon::Exclamation, MsgButtons::OK, kProgramTitle);
        }));
    };
    const QString most = QString::number(kTextBoxLimit);
    limited(titleBox, "The title can hold at most " + most + " characters; the text was left as it was.");
    limited(sampleBox, "The sample name can hold at most " + most + " characters; the text was left as it was.");
    connect(fileNameBox, &QLineEdit::textChanged, this, AsCommand(host_, [this] { Text1_Change(); }));
    connect(titleBox, &QLineEdit::textChanged, this, AsCommand(host_, [this] { Text2_Change(); }));
    connect(sampleBox, &QLineEdit::textChanged, this, AsCommand(host_, [this] { Text3_Change(); }));

    cmdClear = MakeButton("cmdClear", "Clear Data", Tw(7545, 1020, 1095, 315), &EditView::cmdClear_Click);
    cmd100 = MakeButton("cmd100", "Normalize", Tw(4500, 1620, 1095, 315), &EditView::cmd100_Click);
    cmd100->hide();
    cmdEok = MakeButton("cmdEok", "&Analyze...", Tw(8700, 240, 2115, 375), &EditView::cmdEok_Click);
    cmdGraph = MakeButton("cmdGraph", "&Cumulative Graph...", Tw(8700, 660, 2115, 375), &EditView::cmdGraph_Click);

}

// Standard and millimetre entry, Use Tare File, the total and the coarse bin.
void EditView::BuildEntry()
{
    // Standard entry.
    weightLabel = MakeLabel(frEdit, "Label5", "Enter Wt:", 120, 1650, 945, 255);
    weightLabel->hide();
    txtEwt = MakeTextBox(frEdit, "txtEwt", 1080, 1590, 1095, 315);
    txtEwt->hide();
    txtEwt->installEventFilter(new KeyPressFilter(txtEwt, [this](int& k) { KeyCommand(&EditView::txtEwt_KeyPress, k); }));

    // Millimetre sieves.
    frNon = new QFrame(frEdit);
    frNon->setObjectName("frNon");
    frNon->setGeometry(Tw(120, 1320, 2655, 615));
    labNonHead = MakeLabel(frNon, "labNonHead", "  Size (mm)            Wt", 0, 0, 2655, 255);
    txtNonS = MakeTextBox(frNon, "txtNonS", 0, 255, 1275, 315);
    txtNonWt = MakeTextBox(frNon, "txtNonWt", 1380, 255, 1275, 315);
    txtNonWt->hide();
    txtNonS->installEventFilter(new KeyPressFilter(txtNonS, [this](int& k) { KeyCommand(&EditView::txtNonS_KeyPress, k); }));
    txtNonWt->installEventFilter(new KeyPressFilter(txtNonWt, [this](int& k) { KeyCommand(&EditView::txtNonWt_KeyPress, k); }));
    frNon->hide();

    chkTare = new QCheckBox("Use Tare File", frEdit);
    chkTare->setObjectName("chkTare");
    // Beside the title box: the composite label takes the place over the total.
    chkTare->setGeometry(Tw(6600, 660, 1455, 255));
    QFont tareFont = chkTare->font();
    tareFont.setBold(false);
    chkTare->setFont(tareFont);

    labTotal = MakeLabel(frEdit, "labTotal", QString(), 2880, 1620, 1605, 255);  // up to the buttons
    Bordered(labTotal);
    QFont totalFont = labTotal->font();
    totalFont.setBold(false);
    totalFont.setStretch(QFont::SemiCondensed);
    // A plain, narrow face, made smaller where the platform's font is too wide for the box: a
    // total in grams of four figures before the point still fits.
    const int room = labTotal->contentsRect().width() - 4;
    while (totalFont.pointSizeF() > 6 && QFontMetrics(totalFont).horizontalAdvance("Total: 1234.567 Wt%") > room)
        totalFont.setPointSizeF(totalFont.pointSizeF() - 0.5);
    labTotal->setFont(totalFont);
    labTotal->hide();

    // Coarse bin.
    // As wide as the bin below: the bold caption fits.
    coarseBinLabel = MakeLabel(frEdit, "Label17", "Coarse Bin", 5700, 1380, 1020, 240);
    labCoarse = MakeLabel(frEdit, "labCoarse", "-5.0", 5700, 1620, 1020, 255);  // up to the spinner
    Bordered(labCoarse);
    coarseBinSpinner = new QScrollBar(Qt::Horizontal, frEdit);
    coarseBinSpinner->setObjectName("HScroll2");
    coarseBinSpinner->setGeometry(Tw(6720, 1620, 495, 255));
    coarseBinSpinner->setRange(-1, 1);
    coarseBinSpinner->setValue(0);
    connect(coarseBinSpinner, &QScrollBar::valueChanged, this, AsCommand(host_, [this] { HScroll2_Change(); }));
}

void EditView::BuildGridAndChart()
{
    // Grid and histogram.
    gridData = new DataGrid(frEdit);
    gridData->setObjectName("gridData");
    gridData->SetCols(2);
    gridData->Move(120, 1980, 1575, 4395);
    gridData->setToolTip("Select for data entry");
    // The phi column is laid out for a plain face: "-10.0" must fit its 460 twips.
    QFont plain = gridData->font();
    plain.setBold(false);
    gridData->setFont(plain);
    gridData->hide();
    connect(gridData, &DataGrid::Click, this, AsCommand(host_, [this] { gridData_Click(); }));
    // KeyPress of the grid does nothing.

    graphDat = new Chart(frEdit);
    graphDat->setObjectName("graphDat");
    graphDat->setGeometry(Tw(1800, 1980, 7575, 4395));
    graphDat->hide();
    connect(graphDat, &Chart::Click, this, AsCommand(host_, [this] { graphDat_Click(); }));
    connect(graphDat, &Chart::MouseMove, this,
            [this](int button, int shift, float x, float y) { graphDat_MouseMove(button, shift, x, y); });

    chkGrid = new QCheckBox("Show Grid", frEdit);
    chkGrid->setObjectName("chkGrid");
    chkGrid->setGeometry(Tw(1920, 5940, 1335, 255));
    chkGrid->setChecked(true);
    SetColours(chkGrid, Qt::black, QColor(192, 192, 192), true);
    connect(chkGrid, &QCheckBox::toggled, this, AsCommand(host_, [this] { chkGrid_Click(); }));

    frEdit->setMouseTracking(true);
    frEdit->installEventFilter(new MouseMoveFilter(frEdit, [this] { frEdit_MouseMove(); }));
}

// The three class options beside the Analyze button.
void EditView::BuildClassOptions()
{
    auto makeOption = [this](const char* name, const char* caption, const char* tip, double top,
                             void (EditView::*handler)()) {
        auto* o = new QRadioButton(caption, frEdit);
        o->setObjectName(name);
        o->setToolTip(tip);
        o->setGeometry(Tw(8700, top, 1815, 240));
        connect(o, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on) host_.RunCommand([this, handler] { (this->*handler)(); });
        });
        return o;
    };
    opHalf = makeOption("opHalf", "Half Phi", "Select to enter half-phi data", 1080, &EditView::opHalf_Click);
    opFull = makeOption("opFull", "Full Phi", "Select to enter full-phi data", 1320, &EditView::opFull_Click);
    opNon = makeOption("opNon", "Non Standard", "Select to enter non-standard data", 1560, &EditView::opNon_Click);
}

void EditView::BuildModelOptions()
{
    // The model options, a borderless frame in the edit frame's head beside the file name,
    // in a narrow plain face sized so that the three captions fit the room there (from the
    // file name box to where the Analyze button stands in the smallest window).
    modelFrame = new QFrame(frEdit);
    modelFrame->setObjectName("Frame1");
    auto option = [this](const char* name, const char* caption, void (EditView::*handler)()) {
        auto* o = new QRadioButton(caption, modelFrame);
        o->setObjectName(name);
        connect(o, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on) host_.RunCommand([this, handler] { (this->*handler)(); });
        });
        return o;
    };
    opLN = option("opLN", "LogNormal", &EditView::opLN_Click);
    opDunfra = option("opDunfra", "Dunfra", &EditView::opDunfra_Click);
    opDunmor = option("opDunmor", "Dunmor", &EditView::opDunmor_Click);
    {
        constexpr double kRoom = 2760;  // twips, from 4440 to 7200
        QFont f = opLN->font();
        f.setBold(false);
        f.setStretch(QFont::SemiCondensed);
        int total = 0;
        for (double size = f.pointSizeF(); size >= 6.5; size -= 0.25) {
            f.setPointSizeF(size);
            total = 0;
            for (QRadioButton* o : {opLN, opDunfra, opDunmor}) {
                o->setFont(f);
                total += o->sizeHint().width();
            }
            if (PixelsToTwipsX(total) <= kRoom) break;
        }
        const int h = TwipsToPixelsY(255);
        int x = 0;
        for (QRadioButton* o : {opLN, opDunfra, opDunmor}) {
            o->setGeometry(x, 0, o->sizeHint().width(), h);
            x += o->width();
        }
        modelFrame->setGeometry(TwipsToPixelsX(4440), TwipsToPixelsY(270), x, h);
    }

}

// ---- Layout ----

void EditView::Layout()
{
    MoveTw(frNon, 120, 1320);
    const double fw = TwW(frEdit), fh = TwH(frEdit);
    ResizeTw(graphDat, fw - 1905, fh - 2640);
    ResizeTw(gridData, TwW(gridData), TwH(graphDat));
    MoveTw(chkGrid, TwL(chkGrid), TwT(graphDat) + TwH(graphDat) - TwH(chkGrid) - 120);
    LayoutHead(fw);
}

void EditView::LayoutHead(double fw)
{
    // Analyze and Cumulative Graph stand at the right edge; the grid options form a column
    // under them, Clear Data and Use Tare File stand to their left, and in a narrow window the
    // title and sample boxes give way, so that no control covers another at any width.
    const double column = fw - TwW(cmdEok) - 120;
    MoveTw(cmdEok, column, TwT(cmdEok));
    MoveTw(cmdGraph, column, TwT(cmdGraph));
    for (QRadioButton* o : {opHalf, opFull, opNon}) MoveTw(o, column, TwT(o));
    MoveTw(cmdClear, column - 60 - TwW(cmdClear), TwT(cmdClear));
    MoveTw(chkTare, std::min(kTareLeft, column - 60 - TwW(chkTare)), TwT(chkTare));
    const double boxes = std::min(kBoxWidth, TwL(chkTare) - 60 - TwL(titleBox));
    ResizeTw(titleBox, boxes, TwH(titleBox));
    ResizeTw(sampleBox, boxes, TwH(sampleBox));
}

// ---- Leaving for the analysis ----

void EditView::LeaveForAnalysis()
{
    host_.facts().editViewCurrent = false;
    frEdit->hide();
}

// ---- Opening the view ----

void EditView::Open()
{
    try {
        host_.facts().editOffered = true;
        host_.facts().editViewCurrent = true;
        frEdit->show();
        if (doc.fit.npop > 0) host_.facts().parametersMade = true;
        host_.UpdateEnabling();
        TakeDefaultModel(doc);
        SelectModelOption();
        labTotal->show();
        cmd100->show();
        const bool nonStandard = opNon->isChecked();
        txtEwt->setVisible(!nonStandard);
        weightLabel->setVisible(!nonStandard);
        frNon->setVisible(nonStandard);
        // Drawn now: the selection below is set on the table drawn, and the callers go on.
        host_.Refresh(kTable | kHistogram);
        gridData->show();
        gridData->SetSelStartRow(1);
        gridData->SetSelEndRow(1);
        graphDat->show();
        if (nonStandard) txtNonS->setFocus();
        else txtEwt->setFocus();
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "EditData", e, 2);
    }
}

void EditView::ShowData()
{
    try {
        DataGrid& g = *gridData;
        g.SetRow(0);
        g.SetCol(0);
        g.SetColWidth(0, 460);
        g.SetFixedAlignment(0, 1);
        g.SetCellText("Phi ");
        g.SetRows(doc.data.ndat + 1);
        for (int i = 1; i <= doc.data.ndat; ++i) {
            g.SetRow(i);
            g.SetCellText(Q(Format(doc.data.phi[i], "0.0")));
        }
        g.SetCol(1);
        g.SetRow(0);
        g.SetFixedAlignment(1, 1);
        g.SetColWidth(1, std::max(0, g.Width() - g.ColWidth(0) - 300));
        g.SetColAlignment(1, 1);
        g.SetCellText("Wt ");
        for (int i = 1; i <= doc.data.ndat; ++i) {
            g.SetRow(i);
            g.SetCellText(doc.data.wtot != 0 ? Q(Format(doc.data.wt[i], "0.000")) : QString());
        }
        labTotal->setText(Q(TotalCaption(doc.data.wtot)));
        const int needed = doc.data.ndat == 51 ? 12600 : 6500;
        g.SetScrollBars(g.Height() < needed ? 2 : 0);
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "ShowData", e, 2);
    }
}

void EditView::PlotData()
{
    try {
        graphDat->Draw(HistogramPlot(doc, graphDat->WidthTwips(), chkGrid->isChecked(),
                                     S(titleBox->text() + ": " + sampleBox->text())));
        graphDat->CopyPicture();
        chkGrid->raise();
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "PlotData", e, 2);
    }
}

// ---- Grid and histogram ----

void EditView::gridData_Click()
{
    if (opNon->isChecked()) return;
    try {
        txtEwt->setFocus();
        const int r = gridData->SelStartRow();
        txtEwt->setText(Q(Format(r >= 1 && r <= 51 ? doc.data.wt[r] : 0.0f, "0.000")));
        txtEwt->setSelection(0, static_cast<int>(txtEwt->text().size()));
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "gridData", e, 1);
        return;
    }
    // Keep a margin of rows around the selection; a failure here only leaves the grid as it is.
    try {
        const int top = gridData->TopRow();
        const int off = gridData->SelStartRow() - top;
        const int vis = gridData->Height() / DataGrid::kRowHeight;
        int step = 0;
        if (off > vis - 4) step = std::max(off - vis + 4, 4);
        if (off < 3) step = std::min(off - 3, -3);
        while (!gridData->TrySetTopRow(top + step)) step += step > 0 ? -1 : 1;
    } catch (const RunError&) {
    }
}

void EditView::graphDat_Click()
{
    if (opNon->isChecked()) return;
    try {
        gridData->SetRow(doc.show.icur);
        gridData->SetCol(1);
        gridData->SetSelStartRow(doc.show.icur);
        gridData->SetSelEndRow(doc.show.icur);
        gridData_Click();
    } catch (const RunError&) {
        // No class under the pointer yet.
    }
}

void EditView::graphDat_MouseMove(int /*button*/, int /*shift*/, float x, float /*y*/)
{
    try {
        const PlotArea area = PlotAreaTwips(PlotAreaRule::Histogram, graphDat->WidthTwips(), graphDat->HeightTwips());
        const double r = (x - area.left) / (area.right - area.left);
        if (!PointHistogram(doc, r)) {
            graphDat->setToolTipText(QString());
            frEdit->window()->unsetCursor();
            return;
        }
        frEdit->window()->setCursor(Qt::CrossCursor);
        if (PointedClass(doc) != 0) {
            gridData->SetRow(doc.show.icur);
            gridData->SetCol(1);
            const float phi = doc.data.phi[doc.show.icur];
            const double mm = std::pow(2.0, -static_cast<double>(phi));
            std::string size;
            if (phi > 7.5f) size = Format(mm * 1000000, "0") + " nm";
            else if (phi > 0) size = Format(mm, "0.000") + " mm";
            else if (phi > -3) size = Format(mm, "0.00") + " mm";
            else size = Format(mm, "0.0") + " mm";
            graphDat->setToolTipText(Q("Phi = " + Format(phi, "0.0") + " (" + size + "); Wt = ") +
                                     gridData->CellText());
        }
    } catch (const RunError&) {
    }
}

void EditView::frEdit_MouseMove() { frEdit->window()->unsetCursor(); }

void EditView::HScroll2_Change()
{
    try {
        const int value = coarseBinSpinner->value();
        if (value == 0) return;
        const float moved = NumVal(S(labCoarse->text())) - static_cast<float>(value);
        if (moved < -10) {
            SetCoarseBin(doc, -10);
            return;
        }
        if (moved > 0) {
            SetCoarseBin(doc, 0);
            return;
        }
        SetCoarseBin(doc, moved);
        labCoarse->setText(Q(Format(doc.show.phiorg, "0")));
        host_.Changed(kTable | kHistogram);
        host_.facts().changeToSave = true;
        host_.UpdateEnabling();
        coarseBinSpinner->setValue(0);
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "hscroll2", e, 1);
    }
}

void EditView::SetCoarseSpinner(int value) { coarseBinSpinner->setValue(value); }

void EditView::chkGrid_Click() { host_.Changed(kHistogram); }

// ---- Weight entry ----

void EditView::txtEwt_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) return;
    keyAscii = 0;
    try {
        const int r = gridData->SelStartRow();
        gridData->SetRow(r);
        gridData->SetCol(0);
        float tare = 0;
        if (chkTare->isChecked()) tare = TareFor(doc, NumVal(S(gridData->CellText())));
        host_.facts().CloseNonStandardGrid();
        host_.facts().emptyGridSetUp = false;
        host_.facts().changeToSave = true;
        host_.UpdateEnabling();
        gridData->SetCol(1);
        const float w = NumVal(S(txtEwt->text())) - tare;
        if (!StoreWeight(doc, r, w)) return;  // the tare outweighs the sieve: nothing stored
        gridData->SetSelText(Q(Format(doc.data.wt[r], "0.000")));
        if (doc.data.wt[r] > 0) {
            host_.facts().readyForAnalysis = true;
            host_.UpdateEnabling();
        }
        labTotal->setText(Q(TotalCaption(doc.data.wtot)));
        host_.Changed(kHistogram);
        if (r < doc.data.ndat) {
            gridData->SetSelStartRow(r + 1);
            gridData->SetSelEndRow(r + 1);
        }
        gridData_Click();
        host_.facts().sampleTaken = true;
        host_.UpdateEnabling();
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "txtEwt", e, 1);
    }
}

void EditView::txtNonS_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) return;
    keyAscii = 0;
    if (!txtNonS->text().isEmpty()) txtNonWt->show();
    if (!txtNonWt->isHidden()) {
        txtNonWt->setText(QString());
        txtNonWt->setFocus();
    }
}

void EditView::txtNonWt_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) return;
    keyAscii = 0;
    try {
        host_.facts().LeaveOnlyGridOpen(GridOption::NonStandard);
        host_.facts().readyForAnalysis = true;
        host_.UpdateEnabling();
        const int n = AddNonStandardWeight(doc, NumVal(S(txtNonS->text())), NumVal(S(txtNonWt->text())));
        gridData->SetRow(n);
        gridData->SetCol(1);
        gridData->SetCellText(Q(Format(doc.data.wt[n], "0.00")));
        labTotal->setText(Q(TotalCaption(doc.data.wtot, true)));
        host_.Changed(kHistogram);
        txtNonS->setText(QString());
        txtNonS->setFocus();
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "txtNonWt", e, 1);
    }
}

void EditView::NormaliseShown()
{
    Normalise(doc);
    for (int i = 1; i <= doc.data.ndat; ++i) {
        gridData->SetSelStartRow(i);
        gridData->SetSelEndRow(i);
        gridData->SetSelText(Q(Format(doc.data.wt[i], "0.000")));
    }
    labTotal->setText(Q(TotalCaption(doc.data.wtot)));
}

void EditView::cmd100_Click()
{
    try {
        NormaliseShown();
        host_.EditData();
        host_.facts().changeToSave = true;
        host_.UpdateEnabling();
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "cmd100", e, 1);
    }
}

void EditView::cmdEok_Click()
{
    try {
        if (OffersNormalising(doc.data.wtot)) {
            const int answer = MsgBox(host_.services().dialogs(), "Do you wish to normalize your data (recommended)?",
                                      MsgIcon::Question, MsgButtons::YesNo, kProgramTitle);
            if (answer == kAnswerYes) {
                NormaliseShown();
                host_.EditData();
                host_.facts().changeToSave = true;
                host_.UpdateEnabling();
            }
        }
        host_.facts().changeToSave = false;
        host_.facts().sampleTaken = true;
        host_.UpdateEnabling();
        host_.StartAnalysis();
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "cmdEok", e, 1);
    }
}

void EditView::cmdGraph_Click()
{
    if (OffersNormalising(doc.data.wtot)) {
        const int answer = MsgBox(host_.services().dialogs(), "Do you wish to normalize your data (recommended)?",
                                  MsgIcon::Question, MsgButtons::YesNo, kProgramTitle);
        if (answer == kAnswerYes) {
            // A total of 0 cannot be normalised: reported, and no curve is opened.
            try {
                NormaliseShown();
            } catch (const std::exception& e) {
                Report(host_.services().dialogs(), "cmdGraph", e, 1);
                return;
            }
            // Drawn before the cumulative-curve window draws its own chart (its opening
            // draws the marked views first).
            host_.Changed(kHistogram);
        }
    }
    // The window is disabled until the cumulative-curve window closes.
    host_.OpenCumulative();
}

void EditView::cmdClear_Click()
{
    try {
        host_.facts().readyForAnalysis = false;
        host_.UpdateEnabling();
        // The total and the running sums go to 0 with the weights, so no view shows a total of
        // weights that are gone.
        ClearWeights(doc);
        for (int i = 1; i <= doc.data.ndat; ++i) {
            gridData->SetSelStartRow(i);
            gridData->SetSelEndRow(i);
            gridData->SetSelText("0.000");
        }
        txtEwt->setText(QString());
        host_.EditData();
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "cmdClear", e, 1);
    }
}

// ---- Head of the frame ----

// The histogram as drawn last, under the present title and sample name.
void EditView::RetitleHistogram()
{
    PlotDescription plot = graphDat->Plot();
    plot.title = S(titleBox->text() + ": " + sampleBox->text());
    graphDat->Draw(plot);
    graphDat->CopyPicture();
}

void EditView::Text1_Change()
{
    host_.facts().changeToSave = false;
    host_.UpdateEnabling();
}

void EditView::Text2_Change()
{
    TakeTitle(doc, S(titleBox->text()));
    host_.Changed(kHistogramTitle);
    host_.facts().changeToSave = true;
    host_.UpdateEnabling();
}

void EditView::Text3_Change()
{
    TakeSampleName(doc, S(sampleBox->text()));
    host_.Changed(kHistogramTitle);
    host_.facts().changeToSave = true;
    host_.UpdateEnabling();
}

// ---- Class options ----

void EditView::UnselectClassOptions()
{
    // Exclusive option buttons cannot be unselected one by one.
    for (QRadioButton* o : {opHalf, opFull, opNon}) o->setAutoExclusive(false);
    for (QRadioButton* o : {opHalf, opFull, opNon}) o->setChecked(false);
    for (QRadioButton* o : {opHalf, opFull, opNon}) o->setAutoExclusive(true);
}

void EditView::SelectOption(QRadioButton* option)
{
    if (option->isChecked()) {
        // Already selected: its handler runs all the same, as for a click in code.
        if (option == opFull) opFull_Click();
        else if (option == opHalf) opHalf_Click();
        else opNon_Click();
        return;
    }
    option->setChecked(true);  // the handler runs on becoming selected
}

// A change of the sieve set leaves the tare file: the box unticked and disabled, no file.
void EditView::DropTareFile()
{
    host_.facts().emptyGridSetUp = false;
    host_.UpdateEnabling();
    chkTare->setChecked(false);
    NoTareFile(doc);
    host_.UpdateEnabling();
}

void EditView::opFull_Click()
{
    try {
        DropTareFile();
        if (HasData(doc)) {
            host_.facts().LeaveOnlyGridOpen(GridOption::Full);
            host_.UpdateEnabling();
            ConvertToFullPhi(doc);
        } else {
            SetUpFullPhi(doc);
            host_.facts().emptyGridSetUp = true;
            host_.UpdateEnabling();
        }
        host_.EditData();
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "opFull", e, 1);
    }
}

void EditView::opHalf_Click()
{
    try {
        DropTareFile();
        if (HasData(doc)) {
            host_.facts().LeaveOnlyGridOpen(GridOption::Half);
            host_.UpdateEnabling();
            if (doc.data.ndat == 26) {
                HalfPhiPercent(doc);
                labTotal->setText(QString::fromStdString("Total: " + Format(doc.data.wtot, "0.00") + " Wt%"));
                Spline(doc);
                host_.facts().splineMade = true;
                host_.UpdateEnabling();
                HalfPhiFromCurve(doc);
            }
        } else {
            SetUpHalfPhi(doc);
            host_.facts().emptyGridSetUp = true;
            host_.UpdateEnabling();
        }
        host_.EditData();
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "opHalf", e, 1);
    }
}

void EditView::opNon_Click()
{
    try {
        if (HasData(doc)) {
            host_.facts().LeaveOnlyGridOpen(GridOption::NonStandard);
            host_.UpdateEnabling();
        }
        SetUpNonStandard(doc);
        chkTare->setChecked(false);
        host_.facts().emptyGridSetUp = false;
        host_.UpdateEnabling();
        host_.EditData();
    } catch (const RunError&) {
        // Nothing here is expected to fail; a failure ends the command quietly.
    }
}

// ---- Model options ----

void EditView::SelectModelOption()
{
    QRadioButton* option = doc.fit.imodel == kModelLogNormal ? opLN
                         : doc.fit.imodel == kModelDunfra   ? opDunfra
                         : doc.fit.imodel == kModelDunmor   ? opDunmor
                                                        : nullptr;
    // An option already selected raises nothing; its handler would find the model in force.
    if (option && !option->isChecked()) option->setChecked(true);
}

void EditView::opLN_Click()
{
    try {
        SwitchModel(doc, kModelLogNormal);
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "opLN", e, 1);
    }
}

void EditView::opDunfra_Click()
{
    try {
        SwitchModel(doc, kModelDunfra);
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "opDunfra", e, 1);
    }
}

void EditView::opDunmor_Click()
{
    try {
        SwitchModel(doc, kModelDunmor);
    } catch (const std::exception& e) {
        Report(host_.services().dialogs(), "opDunmor", e, 1);
    }
}

}  // namespace dunmor
