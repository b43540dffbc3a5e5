// The tare editor window.
#include "windows/sample/frmTare.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "common/AppInfo.h"
#include "common/FieldReader.h"
#include "common/Format.h"
#include "common/NumVal.h"
#include "common/SafeFile.h"
#include "platform/Services.h"
#include "windows/common/Controls.h"
#include "windows/common/Step.h"
#include "platform/FileDialog.h"
#include "platform/ScreenArea.h"
#include "platform/Twips.h"
#include "sample/TareFile.h"
#include "windows/common/ProgramWide.h"
#include "sample/DocumentEdits.h"
#include "sample/SampleDoc.h"

namespace dunmor {

using namespace ui;

namespace {

// Sizes in twips. The inner box's 12240 twips hold 51 rows of kRowTwips (51 × 240 = 12240), while
// the 3900-twip viewport shows 16 whole rows (3900 / 240 = 16.25).
constexpr double kWidth = 3015;    // client area, twips
constexpr double kHeight = 5400;
constexpr double kViewTop = 780;
constexpr double kViewHeight = 3900;
constexpr double kInnerHeight = 12240;

}  // namespace

frmTare::frmTare(SampleDoc& doc, FileDialog& fileDialog, Services& services, const QWidget* owner,
                 std::function<void()> writeFailed)
    : QDialog(nullptr),
      doc_(doc),
      fileDialog_(fileDialog),
      services_(services),
      owner_(owner),
      writeFailed_(std::move(writeFailed))
{
    setObjectName("frmTare");
    // A fixed dialog frame without minimise and maximise buttons and without a task-bar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle("Tare File Edit");
    setFont(WindowFont(8.25));
    setFixedSize(TwipsToPixelsX(kWidth), TwipsToPixelsY(kHeight));

    labFile = MakeLabel(this, "labFile", "File: ", 120, 120, 2775, 255);
    sieveHeading = MakeLabel(this, "Label1", " Sieve", 240, 480, 975, 255);
    tareHeading = MakeLabel(this, "Label2", "Tare Wt.", 1380, 480, 975, 255);
    tareHeading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    rowsViewport = new QFrame(this);
    rowsViewport->setObjectName("Picture1");
    rowsViewport->setFrameShape(QFrame::Box);
    Place(rowsViewport, 120, kViewTop, 2520, kViewHeight);
    rowsBox = new QWidget(rowsViewport);
    rowsBox->setObjectName("Picture2");
    // The inner box sits 15 twips inside the viewport's border; VScroll1_Change moves it up from
    // this offset as the bar scrolls.
    Place(rowsBox, 15, 15, 2490, kInnerHeight);

    rowsScroll = MakeScrollBar(this, "VScroll1", Qt::Vertical, 0, 35, 2640, kViewTop, 255, kViewHeight);
    // One step scrolls one row, and a page step scrolls five rows.
    rowsScroll->setSingleStep(1);
    rowsScroll->setPageStep(5);
    connect(rowsScroll, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    cmdCancel = MakeButton(this, "cmdCancel", "Cancel", 120, 4860, 1215, 375);
    cmdOK = MakeButton(this, "cmdOK", "Save", 1680, 4860, 1215, 375, "Edit the empty sieve weight in the second column");
    // Enter belongs to the weight boxes, never to a default button.
    for (QPushButton* b : {cmdCancel, cmdOK}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    // Only row 0 exists at first; LoadRow creates further rows when they are asked for.
    CreateRow(0);
}

frmTare::~frmTare() = default;

// Puts row i's caption and weight box kRowTwips × i down inside rowsBox, with both watched by
// eventFilter. The caption and box are appended, so i must equal the current row count for a
// vector index to match its row; LoadRow keeps to this.
void frmTare::CreateRow(int i)
{
    auto* l = new QLabel(rowsBox);
    l->setObjectName(QString("labSieve(%1)").arg(i));
    l->setAlignment(Qt::AlignCenter);
    Place(l, 60, kRowTwips * i, 1095, kRowTwips);
    l->installEventFilter(this);
    auto* t = new QLineEdit(rowsBox);
    t->setObjectName(QString("txtTare(%1)").arg(i));
    t->setAlignment(Qt::AlignCenter);
    t->setTextMargins(0, 0, 0, 0);
    Place(t, 1260, kRowTwips * i, 1095, kRowTwips);
    t->installEventFilter(this);
    labSieve.push_back(l);
    txtTare.push_back(t);
}

void frmTare::LoadRow(int i)
{
    while (static_cast<int>(txtTare.size()) <= i) CreateRow(static_cast<int>(txtTare.size()));
    labSieve[i]->show();
    txtTare[i]->show();
    txtTare[i]->setReadOnly(false);
    txtTare[i]->setEnabled(true);
}

void frmTare::SetRow(int i, float phi, float tare)
{
    LoadRow(i);
    labSieve[i]->setText(Q(Format(phi, "0.0")));
    txtTare[i]->setText(Q(Format(tare, "0.00")));
}

// A linear search over the rows; it returns -1 for any object that is neither a caption nor a
// weight box, so eventFilter passes such objects on.
int frmTare::RowOf(QObject* control) const
{
    for (size_t i = 0; i < txtTare.size(); ++i)
        if (txtTare[i] == control || labSieve[i] == control) return static_cast<int>(i);
    return -1;
}

bool frmTare::eventFilter(QObject* watched, QEvent* event)
{
    const int i = RowOf(watched);
    if (i >= 0) {
        if (watched == labSieve[i] && event->type() == QEvent::MouseButtonRelease) {
            labSieve_Click(i);
        } else if (watched == txtTare[i] && event->type() == QEvent::FocusIn) {
            // The box takes its focus first, so the selection made here stays.
            static_cast<QObject*>(txtTare[i])->event(event);
            txtTare_GotFocus(i);
            return true;
        } else if (watched == txtTare[i] && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            int code = 0;
            // Both Enter keys count as 13 and a one-character key counts as its code. Keys without
            // a single character, such as arrows, keep 0 and reach the box unchanged.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) code = 13;
            else if (key->text().size() == 1) code = key->text().at(0).unicode();
            if (code == 0) return false;
            txtTare_KeyPress(i, code);
            // txtTare_KeyPress zeroes the code for Enter, so Enter is consumed here; any other
            // character returns false and is typed into the box.
            return code == 0;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmTare::showEvent(QShowEvent* event)
{
    // Form_Load runs on the first show only; later shows skip the centring.
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmTare::Form_Load()
{
    if (!owner_) return;
    CentreOver(this, owner_);
}

void frmTare::VScroll1_Change()
{
    // The scroll value counts rows. At value 3 the box moves to 15 − 720 twips, so row 3 stands at
    // the top of the viewport; the twips are converted to pixels.
    rowsBox->move(rowsBox->x(), TwipsToPixelsY(15) - TwipsToPixelsY(kRowTwips * rowsScroll->value()));
}

void frmTare::labSieve_Click(int i) { txtTare[i]->setFocus(); }

void frmTare::txtTare_GotFocus(int i)
{
    SelectText();
    // A box reached by Enter or Tab below or above the rows shown is scrolled into view.
    const int top = rowsScroll->value();
    // At top 0, focusing row 20 sets the value to min(maximum, 5), which makes row 20 the last of
    // the 16 rows shown (rows 5 to 20).
    if (i < top)
        rowsScroll->setValue(i);
    else if (i >= top + kRowsShown)
        rowsScroll->setValue(std::min(rowsScroll->maximum(), i - kRowsShown + 1));
}

void frmTare::txtTare_KeyPress(int i, int& keyAscii)
{
    if (keyAscii != 13) return;
    keyAscii = 0;
    // Focus moves on only when the next row is a data row (below ndat) and has been created. On
    // the last row, Enter is still swallowed with focus left where it is.
    if (i < doc_.data.ndat - 1 && i + 1 < static_cast<int>(txtTare.size())) txtTare[i + 1]->setFocus();
}

void frmTare::cmdCancel_Click() { reject(); }

void frmTare::cmdOK_Click()
{
    FileDialog& d = fileDialog_;
    d.SetCancelError(true);
    d.SetFlags(kFileOverwritePrompt);
    d.SetDialogTitle("Save Sieve Tare File");
    // The file type follows the row count: 51 rows choose the half-phi .sth type, and any other
    // count chooses .stf.
    if (doc_.data.ndat == 51) {
        d.SetFilter("Half-Phi Tare Files (*.sth)|*.sth");
        d.SetDefaultExt("sth");
    } else {
        d.SetFilter("Full-Phi Tare Files (*.stf)|*.stf");
        d.SetDefaultExt("stf");
    }
    d.SetFileName(Q(doc_.data.tarefile));
    // Cancelling the save dialog closes the window as Cancel does, so nothing is written.
    if (!d.ShowSave()) {
        reject();
        return;
    }
    // The write below goes to doc_.data.tarefile, so the chosen name is passed to UseTareFile
    // before the rows are gathered.
    UseTareFile(doc_, d.FileName().toStdString());
    try {
        std::vector<TareRow> rows;
        // Rows are read back from the captions and boxes as NumVal numbers, stopping at ndat or at
        // the last row created, whichever is reached first.
        for (int i = 0; i < doc_.data.ndat && i < static_cast<int>(txtTare.size()); ++i)
            rows.push_back({NumVal(labSieve[i]->text().toStdString()), NumVal(txtTare[i]->text().toStdString())});
        WriteWholeFile(doc_.data.tarefile, TareFileText(rows), &services_.writeLimit);
    } catch (const std::exception&) {
        MsgBox(services_.dialogs(), "Error writing tare file.", MsgIcon::Exclamation, MsgButtons::OK, kProgramTitle);
        if (writeFailed_) writeFailed_();
    }
    accept();
}

}  // namespace dunmor
