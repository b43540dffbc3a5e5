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
#include "platform/Chart.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "sample/Histogram.h"
#include "sample/WeightEntry.h"
#include "windows/main/frmMain.h"
#include "windows/main/frmMain_Support.h"

namespace dunmor {

namespace {

// Refuses a text longer than the title and sample boxes hold; the box keeps its text and
// `refused` runs once the edit is over.
class LengthLimit : public QValidator {
public:
    // Keeps the callback that validate queues on each refused edit.
    LengthLimit(QObject* parent, std::function<void()> refused) : QValidator(parent), refused_(std::move(refused)) {}
    State validate(QString& text, int&) const override
    {
        // A text of exactly kTextBoxLimit characters is accepted; one more is refused.
        if (text.size() <= ui::kTextBoxLimit) return Acceptable;
        // The call is queued on the parent, the line edit, so the message box opens only after
        // validate has returned.
        QMetaObject::invokeMethod(parent(), refused_, Qt::QueuedConnection);
        // Invalid makes the line edit reject the edit, so the box keeps its previous text.
        return Invalid;
    }

private:
    std::function<void()> refused_;
};

using namespace ui;

}  // namespace

// ---- Design ----

void frmMain::BuildEditView()
{
    // The label and box helpers parent the new widget to the frame they are given; the button
    // helper always uses frEdit.
    auto label = [this](QWidget* parent, const char* name, const QString& caption, QRect place) {
        auto* l = new QLabel(caption, parent);
        l->setObjectName(name);
        l->setGeometry(place);
        return l;
    };
    auto box = [this](QWidget* parent, const char* name, QRect place) {
        auto* b = new QLineEdit(parent);
        b->setObjectName(name);
        b->setGeometry(place);
        return b;
    };
    auto button = [this](const char* name, const QString& caption, QRect place, void (frmMain::*handler)()) {
        auto* b = new QPushButton(caption, frEdit);
        b->setObjectName(name);
        b->setGeometry(place);
        // The member-function pointer is called through a lambda, so each button runs its own
        // handler on clicked.
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        return b;
    };
    auto bordered = [](QLabel* l) {
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        SetColours(l, Qt::white, Qt::black, true);
    };

    // The head of the frame: file name, title, sample name.
    labFile = label(frEdit, "labFile", "File:", Tw(120, 300, 945, 255));
    Text1 = box(frEdit, "Text1", Tw(1080, 240, 3255, 315));
    labTitle = label(frEdit, "labTitle", "Title:", Tw(120, 660, 945, 255));
    Text2 = box(frEdit, "Text2", Tw(1080, 600, 5415, 315));
    labSample = label(frEdit, "labSample", "Sample:", Tw(120, 1020, 945, 255));
    Text3 = box(frEdit, "Text3", Tw(1080, 960, 5415, 315));
    // The title and sample boxes take texts of any length up to their limit, whole: an edit
    // (typing, pasting, dropping) that would pass it is refused with a message.
    auto limited = [this](QLineEdit* b, const QString& message) {
        // Lifting the line edit's own limit means a long paste is not cut short silently; the
        // LengthLimit validator alone decides.
        b->setMaxLength(std::numeric_limits<int>::max());
        b->setValidator(new LengthLimit(b, [this, message] {
            MsgBox(services_.dialogs(), message, MsgIcon::Exclamation, MsgButtons::OK, kProgramTitle);
        }));
    };
    const QString most = QString::number(kTextBoxLimit);
    limited(Text2, "The title can hold at most " + most + " characters; the text was left as it was.");
    limited(Text3, "The sample name can hold at most " + most + " characters; the text was left as it was.");
    // textChanged fires on setText as well as on typing, so emptying these boxes from code also
    // runs their Change handlers.
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });

    // Standard entry.
    Label5 = label(frEdit, "Label5", "Enter Wt:", Tw(120, 1650, 945, 255));
    // The standard entry controls start hidden; EditData shows them when the millimetre option is
    // off.
    Label5->hide();
    txtEwt = box(frEdit, "txtEwt", Tw(1080, 1590, 1095, 315));
    txtEwt->hide();
    // Enter in txtEwt reaches txtEwt_KeyPress as a key code it may zero.
    txtEwt->installEventFilter(new KeyPressFilter(txtEwt, [this](int& k) { txtEwt_KeyPress(k); }));

    // Millimetre sieves.
    frNon = new QFrame(frEdit);
    frNon->setObjectName("frNon");
    frNon->setGeometry(Tw(120, 1320, 2655, 615));
    labNonHead = label(frNon, "labNonHead", "  Size (mm)            Wt", Tw(0, 0, 2655, 255));
    txtNonS = box(frNon, "txtNonS", Tw(0, 255, 1275, 315));
    txtNonWt = box(frNon, "txtNonWt", Tw(1380, 255, 1275, 315));
    // The weight box stays hidden until txtNonS_KeyPress shows it after a size has been typed.
    txtNonWt->hide();
    txtNonS->installEventFilter(new KeyPressFilter(txtNonS, [this](int& k) { txtNonS_KeyPress(k); }));
    txtNonWt->installEventFilter(new KeyPressFilter(txtNonWt, [this](int& k) { txtNonWt_KeyPress(k); }));
    frNon->hide();

    chkTare = new QCheckBox("Use Tare File", frEdit);
    chkTare->setObjectName("chkTare");
    // Beside the title box: the composite label takes the place over the total.
    chkTare->setGeometry(Tw(6600, 660, 1455, 255));
    // The tare box starts disabled.
    chkTare->setEnabled(false);
    QFont tareFont = chkTare->font();
    tareFont.setBold(false);
    chkTare->setFont(tareFont);

    labTotal = label(frEdit, "labTotal", QString(), Tw(2880, 1620, 1605, 255));  // up to the buttons
    bordered(labTotal);
    QFont totalFont = labTotal->font();
    totalFont.setBold(false);
    totalFont.setStretch(QFont::SemiCondensed);
    // A plain, narrow face, made smaller where the platform's font is too wide for the box: a
    // total in grams of four figures before the point still fits.
    const int room = labTotal->contentsRect().width() - 4;
    // Shrinks the font by half a point at a time until the sample total fits in room or 6 points
    // is reached; for example, a 9-point face that first fits at 8 points takes two steps. A font
    // sized in pixels reports a point size of -1, so the loop does not run.
    while (totalFont.pointSizeF() > 6 && QFontMetrics(totalFont).horizontalAdvance("Total: 1234.567 Wt%") > room)
        totalFont.setPointSizeF(totalFont.pointSizeF() - 0.5);
    labTotal->setFont(totalFont);
    labTotal->hide();

    cmdClear = button("cmdClear", "Clear Data", Tw(7545, 1020, 1095, 315), &frmMain::cmdClear_Click);
    cmd100 = button("cmd100", "Normalize", Tw(4500, 1620, 1095, 315), &frmMain::cmd100_Click);
    cmd100->hide();
    cmdEok = button("cmdEok", "&Analyze...", Tw(8700, 240, 2115, 375), &frmMain::cmdEok_Click);
    // Analyse starts disabled; a stored weight above 0 or a return from the analysis view enables
    // it.
    cmdEok->setEnabled(false);
    cmdGraph = button("cmdGraph", "&Cumulative Graph...", Tw(8700, 660, 2115, 375), &frmMain::cmdGraph_Click);

    // Coarse bin.
    Label17 = label(frEdit, "Label17", "Coarse Bin", Tw(5700, 1380, 1020, 240));  // as wide as the bin below: the bold caption fits
    labCoarse = label(frEdit, "labCoarse", "-5.0", Tw(5700, 1620, 1020, 255));  // up to the spinner
    bordered(labCoarse);
    HScroll2 = new QScrollBar(Qt::Horizontal, frEdit);
    HScroll2->setObjectName("HScroll2");
    HScroll2->setGeometry(Tw(6720, 1620, 495, 255));
    // The spinner rests at 0: a click moves it to -1 or 1, and HScroll2_Change acts on that and
    // sets it back to 0.
    HScroll2->setRange(-1, 1);
    HScroll2->setValue(0);
    connect(HScroll2, &QScrollBar::valueChanged, this, [this] { HScroll2_Change(); });

    // Grid and histogram.
    gridData = new DataGrid(frEdit);
    gridData->setObjectName("gridData");
    // Column 0 holds phi and column 1 holds the weight.
    gridData->SetCols(2);
    gridData->Move(120, 1980, 1575, 4395);
    gridData->setToolTip("Select for data entry");
    // The phi column is laid out for a plain face: "-10.0" must fit its 460 twips.
    QFont plain = gridData->font();
    plain.setBold(false);
    gridData->setFont(plain);
    gridData->hide();
    connect(gridData, &DataGrid::Click, this, [this] { gridData_Click(); });
    // KeyPress of the grid does nothing.

    graphDat = new Chart(frEdit);
    graphDat->setObjectName("graphDat");
    graphDat->setGeometry(Tw(1800, 1980, 7575, 4395));
    graphDat->hide();
    connect(graphDat, &Chart::Click, this, [this] { graphDat_Click(); });
    // Only the x coordinate is used by the handler.
    connect(graphDat, &Chart::MouseMove, this,
            [this](int button, int shift, float x, float y) { graphDat_MouseMove(button, shift, x, y); });

    chkGrid = new QCheckBox("Show Grid", frEdit);
    chkGrid->setObjectName("chkGrid");
    chkGrid->setGeometry(Tw(1920, 5940, 1335, 255));
    chkGrid->setChecked(true);
    SetColours(chkGrid, Qt::black, QColor(192, 192, 192), true);
    connect(chkGrid, &QCheckBox::toggled, this, [this] { chkGrid_Click(); });

    // Mouse tracking lets moves over the bare frame reach the filter without a button pressed,
    // which resets the cursor set over the chart.
    frEdit->setMouseTracking(true);
    frEdit->installEventFilter(new MouseMoveFilter(frEdit, [this] { frEdit_MouseMove(); }));
}

// ---- Opening the view ----

void frmMain::EditData()
{
    // The wait pointer is held for the whole method.
    WaitPointer hourglass;
    try {
        // Coming back from the analysis view.
        if (!frCalc->isHidden()) {
            // This applies only when coming back from the analysis view; the tare menu entry is
            // enabled again only while the tare box is checked.
            mnuAnalyze->setEnabled(true);
            cmdEok->setEnabled(true);
            if (chkTare->isChecked()) mnuEditTare->setEnabled(true);
            frCalc->hide();
        }
        SetMenuEnabled(mnuEdit, true);
        mnuEditData->setEnabled(false);
        SetMenuEnabled(mnuFileSaveAs, true);
        mnuFileOpenParam->setEnabled(true);
        frCalc->hide();
        frEdit->show();
        if (doc.npop > 0) mnuFileSaveAsParam->setEnabled(true);
        // An imodel of 0 is replaced by 3 before the model option is selected.
        if (doc.imodel == 0) doc.imodel = 3;
        SelectModelOption();
        labTotal->show();
        cmd100->show();
        // The millimetre option decides between the txtEwt entry and the frNon frame.
        const bool nonStandard = opNon->isChecked();
        txtEwt->setVisible(!nonStandard);
        Label5->setVisible(!nonStandard);
        frNon->setVisible(nonStandard);
        // The grid is filled before the histogram is drawn, and row 1 is selected so that the
        // first Enter in txtEwt stores into row 1.
        ShowData();
        PlotData();
        gridData->show();
        gridData->SetSelStartRow(1);
        gridData->SetSelEndRow(1);
        graphDat->setEnabled(true);
        graphDat->show();
        if (nonStandard) txtNonS->setFocus();
        else txtEwt->setFocus();
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "EditData", e, 2);
    }
}

void frmMain::ShowData()
{
    try {
        DataGrid& g = *gridData;
        g.SetRow(0);
        g.SetCol(0);
        g.SetColWidth(0, 460);
        g.SetFixedAlignment(0, 1);
        g.SetCellText("Phi ");
        // Row 0 is the header, so data rows 1 to ndat match the document's arrays, which are
        // indexed from 1.
        g.SetRows(doc.ndat + 1);
        for (int i = 1; i <= doc.ndat; ++i) {
            g.SetRow(i);
            g.SetCellText(Q(Format(doc.phi[i], "0.0")));
        }
        g.SetCol(1);
        g.SetRow(0);
        g.SetFixedAlignment(1, 1);
        // The weight column takes the grid's width less the phi column and 300, and never goes
        // below 0.
        g.SetColWidth(1, std::max(0, g.Width() - g.ColWidth(0) - 300));
        g.SetColAlignment(1, 1);
        g.SetCellText("Wt ");
        for (int i = 1; i <= doc.ndat; ++i) {
            g.SetRow(i);
            // With a total of 0 the weight cells are left empty rather than showing zeros.
            g.SetCellText(doc.wtot != 0 ? Q(Format(doc.wt[i], "0.000")) : QString());
        }
        labTotal->setText(Q(TotalCaption(doc.wtot)));
        // A grid of 51 classes is measured against 12600, and any other count against 6500;
        // SetScrollBars gets 2 when the grid is shorter than that, else 0.
        const int needed = doc.ndat == 51 ? 12600 : 6500;
        g.SetScrollBars(g.Height() < needed ? 2 : 0);
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "ShowData", e, 2);
    }
}

void frmMain::PlotData()
{
    try {
        graphDat->Draw(HistogramPlot(doc, graphDat->WidthTwips(), chkGrid->isChecked(),
                                     S(Text2->text() + ": " + Text3->text())));
        // chkGrid lies inside the chart's rectangle, so it is raised after each drawing to stay
        // visible.
        graphDat->CopyPicture();
        chkGrid->raise();
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "PlotData", e, 2);
    }
}

// ---- Grid and histogram ----

void frmMain::gridData_Click()
{
    // In millimetre mode a grid click does nothing.
    if (opNon->isChecked()) return;
    try {
        txtEwt->setFocus();
        const int r = gridData->SelStartRow();
        // A selected row outside 1 to 51 shows 0.000.
        txtEwt->setText(Q(Format(r >= 1 && r <= 51 ? doc.wt[r] : 0.0f, "0.000")));
        txtEwt->setSelection(0, static_cast<int>(txtEwt->text().size()));
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "gridData", e, 1);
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
    } catch (...) {
    }
}

void frmMain::graphDat_Click()
{
    // The row is doc.icur as set by graphDat_MouseMove; gridData_Click then loads that row's
    // weight into txtEwt.
    if (opNon->isChecked()) return;
    try {
        gridData->SetRow(doc.icur);
        gridData->SetCol(1);
        gridData->SetSelStartRow(doc.icur);
        gridData->SetSelEndRow(doc.icur);
        gridData_Click();
    } catch (...) {
        // No class under the pointer yet.
    }
}

void frmMain::graphDat_MouseMove(int /*button*/, int /*shift*/, float x, float /*y*/)
{
    try {
        const PlotArea area = PlotAreaTwips(PlotAreaRule::Histogram, graphDat->WidthTwips(), graphDat->HeightTwips());
        // x is taken as a fraction r of the plot area's width. With 51 classes phi runs from
        // phiorg - 0.5 to phiorg + 15, otherwise from phiorg - 1 to phiorg + 15. For example, 51
        // classes, phiorg -5 and r 0.5 give -5.5 + 7.75 = 2.25.
        const double r = (x - area.left) / (area.right - area.left);
        doc.phicur = static_cast<float>(doc.ndat == 51 ? doc.phiorg - 0.5 + 15.5 * r : doc.phiorg - 1 + 16 * r);
        // Outside phiorg - 0.5 to phiorg + 15 the tooltip is cleared and the cursor reset.
        if (doc.phicur < doc.phiorg - 0.5f || doc.phicur > doc.phiorg + 15) {
            graphDat->setToolTipText(QString());
            unsetCursor();
            return;
        }
        setCursor(Qt::CrossCursor);
        for (int i = 1; i <= doc.ndat - 1; ++i) {
            // The class is the upper end of the interval holding phicur: if phi[i] is 2.0, phi[i +
            // 1] is 2.5 and phicur is 2.25, icur becomes i + 1.
            if (!(doc.phi[i] <= doc.phicur && doc.phicur < doc.phi[i + 1])) continue;
            doc.icur = static_cast<int16_t>(i + 1);
            gridData->SetRow(doc.icur);
            gridData->SetCol(1);
            const float phi = doc.phi[doc.icur];
            // The size is 2 to the power -phi millimetres. For example, phi 1 gives 0.500 mm, and
            // phi 8 gives 0.00390625 mm, shown as 3906 nm.
            const double mm = std::pow(2.0, -static_cast<double>(phi));
            std::string size;
            if (phi > 7.5f) size = Format(mm * 1000000, "0") + " nm";
            else if (phi > 0) size = Format(mm, "0.000") + " mm";
            else if (phi > -3) size = Format(mm, "0.00") + " mm";
            else size = Format(mm, "0.0") + " mm";
            // The tooltip ends with the text of the grid's current cell, column 1 of row icur, as
            // shown.
            graphDat->setToolTipText(Q("Phi = " + Format(phi, "0.0") + " (" + size + "); Wt = ") +
                                     gridData->CellText());
        }
    } catch (...) {
    }
}

void frmMain::frEdit_MouseMove() { unsetCursor(); }

void frmMain::HScroll2_Change()
{
    try {
        const int value = HScroll2->value();
        // 0 is the spinner's rest value; the setValue(0) at the end runs this handler again, and
        // that call returns here.
        if (value == 0) return;
        // The spinner value is taken from the label's value: label -5 with value 1 gives -6, and
        // with -1 gives -4.
        const float moved = NumVal(S(labCoarse->text())) - static_cast<float>(value);
        // Beyond -10 or 0, phiorg is set to that bound and the method returns before the label,
        // the grid, the plot and the spinner are touched.
        if (moved < -10) {
            doc.phiorg = -10;
            return;
        }
        if (moved > 0) {
            doc.phiorg = 0;
            return;
        }
        doc.phiorg = moved;
        // The label shows phiorg rounded to a whole number.
        labCoarse->setText(Q(Format(doc.phiorg, "0")));
        ShowData();
        PlotData();
        mnuFileSave->setEnabled(true);
        HScroll2->setValue(0);
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "hscroll2", e, 1);
    }
}

void frmMain::SetCoarseSpinner(int value) { HScroll2->setValue(value); }

void frmMain::chkGrid_Click() { PlotData(); }

// ---- Weight entry ----

void frmMain::txtEwt_KeyPress(int& keyAscii)
{
    // Only Enter (13) acts, and the key is consumed.
    if (keyAscii != 13) return;
    keyAscii = 0;
    try {
        // Column 0 of the selected row gives the phi that TareFor looks the tare up by.
        const int r = gridData->SelStartRow();
        gridData->SetRow(r);
        gridData->SetCol(0);
        float tare = 0;
        if (chkTare->isChecked()) tare = TareFor(doc, NumVal(S(gridData->CellText())));
        // These are disabled before storing, so also when StoreWeight refuses the weight.
        opNon->setEnabled(false);
        chkTare->setEnabled(false);
        mnuFileSave->setEnabled(true);
        gridData->SetCol(1);
        const float w = NumVal(S(txtEwt->text())) - tare;
        if (!StoreWeight(doc, r, w)) return;  // the tare outweighs the sieve: nothing stored
        gridData->SetSelText(Q(Format(doc.wt[r], "0.000")));
        // Only a positive weight enables the analysis.
        if (doc.wt[r] > 0) {
            cmdEok->setEnabled(true);
            mnuAnalyze->setEnabled(true);
        }
        labTotal->setText(Q(TotalCaption(doc.wtot)));
        PlotData();
        // The selection moves on unless this was the last row, and gridData_Click then loads the
        // next weight and scrolls the grid.
        if (r < doc.ndat) {
            gridData->SetSelStartRow(r + 1);
            gridData->SetSelEndRow(r + 1);
        }
        gridData_Click();
        mnuFileCopy->setEnabled(true);
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "txtEwt", e, 1);
    }
}

void frmMain::txtNonS_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) return;
    keyAscii = 0;
    // A typed size reveals the weight box; once it is shown, Enter clears it and moves the focus
    // there, even when the size is empty.
    if (!txtNonS->text().isEmpty()) txtNonWt->show();
    if (!txtNonWt->isHidden()) {
        txtNonWt->setText(QString());
        txtNonWt->setFocus();
    }
}

void frmMain::txtNonWt_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) return;
    keyAscii = 0;
    try {
        // The full and half options are disabled once a millimetre weight is entered.
        opFull->setEnabled(false);
        opHalf->setEnabled(false);
        cmdEok->setEnabled(true);
        mnuAnalyze->setEnabled(true);
        // AddNonStandardWeight returns the row it wrote; that row is shown with two decimals,
        // where standard entry uses three.
        const int n = AddNonStandardWeight(doc, NumVal(S(txtNonS->text())), NumVal(S(txtNonWt->text())));
        gridData->SetRow(n);
        gridData->SetCol(1);
        gridData->SetCellText(Q(Format(doc.wt[n], "0.00")));
        labTotal->setText(Q(TotalCaption(doc.wtot, true)));
        PlotData();
        // The size box is cleared and focused for the next pair of size and weight.
        txtNonS->setText(QString());
        txtNonS->setFocus();
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "txtNonWt", e, 1);
    }
}

void frmMain::NormaliseShown()
{
    // Each row is rewritten through the selection, which is left on the last row; an exception
    // from Normalise leaves the grid unchanged.
    Normalise(doc);
    for (int i = 1; i <= doc.ndat; ++i) {
        gridData->SetSelStartRow(i);
        gridData->SetSelEndRow(i);
        gridData->SetSelText(Q(Format(doc.wt[i], "0.000")));
    }
    labTotal->setText(Q(TotalCaption(doc.wtot)));
}

void frmMain::cmd100_Click()
{
    try {
        // EditData then redraws the grid and histogram and selects row 1 again; if normalising
        // throws, neither EditData runs nor Save is enabled.
        NormaliseShown();
        EditData();
        mnuFileSave->setEnabled(true);
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "cmd100", e, 1);
    }
}

void frmMain::cmdEok_Click()
{
    try {
        // OffersNormalising decides from the total whether to ask, and the answer is kept in
        // doc.answer.
        if (OffersNormalising(doc.wtot)) {
            doc.answer = MsgBox(services_.dialogs(), "Do you wish to normalize your data (recommended)?", MsgIcon::Question,
                                MsgButtons::YesNo, kProgramTitle);
            if (doc.answer == kAnswerYes) {
                NormaliseShown();
                EditData();
                mnuFileSave->setEnabled(true);
            }
        }
        // These are set after any normalising and before Calculate.
        mnuEditTare->setEnabled(false);
        mnuFileSave->setEnabled(false);
        mnuFileCopy->setEnabled(true);
        Calculate();
        // The parameter entry box of the analysis view proposes the first mode.
        if (auto* txtSub = frCalc->findChild<QLineEdit*>("txtSub")) {
            txtSub->setText(Q(Format(doc.pmode[1], "0.00")));
            txtSub->setSelection(0, static_cast<int>(txtSub->text().size()));
        }
        // If Calculate throws, frCalc stays hidden.
        frCalc->show();
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "cmdEok", e, 1);
    }
}

void frmMain::cmdGraph_Click()
{
    // The question is the same as in cmdEok_Click, but here a failed normalising stops before the
    // cumulative window opens.
    if (OffersNormalising(doc.wtot)) {
        doc.answer = MsgBox(services_.dialogs(), "Do you wish to normalize your data (recommended)?", MsgIcon::Question,
                            MsgButtons::YesNo, kProgramTitle);
        if (doc.answer == kAnswerYes) {
            // A total of 0 cannot be normalised: reported, and no curve is opened.
            try {
                NormaliseShown();
            } catch (const std::exception& e) {
                Report(services_.dialogs(), "cmdGraph", e, 1);
                return;
            }
            // The grid was already rewritten by NormaliseShown, so only the histogram is redrawn.
            PlotData();
        }
    }
    setEnabled(false);  // the cumulative-curve window enables the main window again on closing
    OpenCumulative();
}

void frmMain::cmdClear_Click()
{
    try {
        cmdEok->setEnabled(false);
        mnuAnalyze->setEnabled(false);
        // The total and the running sums go to 0 with the weights, so no view shows a total of
        // weights that are gone.
        ClearWeights(doc);
        // Each data row's weight cell is written as 0.000 through the selection.
        for (int i = 1; i <= doc.ndat; ++i) {
            gridData->SetSelStartRow(i);
            gridData->SetSelEndRow(i);
            gridData->SetSelText("0.000");
        }
        txtEwt->setText(QString());
        // With the total now 0, ShowData inside EditData writes the weight cells empty, and row 1
        // is selected again.
        EditData();
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "cmdClear", e, 1);
    }
}

// ---- Head of the frame ----

// The histogram as drawn last, under the present title and sample name.
void frmMain::RetitleHistogram()
{
    // The last drawn plot is reused with only its title replaced, so nothing is recomputed from
    // the document.
    PlotDescription plot = graphDat->Plot();
    plot.title = S(Text2->text() + ": " + Text3->text());
    graphDat->Draw(plot);
    graphDat->CopyPicture();
}

// A change of the file name disables Save.
void frmMain::Text1_Change() { mnuFileSave->setEnabled(false); }

void frmMain::Text2_Change()
{
    // The document's title follows the box on every change, including changes made by setText.
    doc.title = S(Text2->text());
    RetitleHistogram();
    mnuFileSave->setEnabled(true);
}

void frmMain::Text3_Change()
{
    // The sample name follows Text3 in the same way, and the histogram is retitled.
    doc.sample = S(Text3->text());
    RetitleHistogram();
    mnuFileSave->setEnabled(true);
}

}  // namespace dunmor
