// File > Create Composite: several data files added class by class, each once or times a
// weight typed for it, and the sum normalised into a new sample titled "Composite".
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <optional>

#include "common/AppInfo.h"
#include "common/ErrorReport.h"
#include "common/NumVal.h"
#include "common/RunError.h"
#include "platform/Dialogs.h"
#include "platform/FileDialog.h"
#include "platform/SysUtil.h"
#include "platform/Twips.h"
#include "sample/Composite.h"
#include "windows/common/ProgramWide.h"
#include "windows/main/EditView.h"
#include "windows/main/CompositeView.h"
#include "windows/main/MainMenus.h"
#include "windows/main/ViewHost.h"
#include "platform/Services.h"
#include "sample/SampleDoc.h"
#include "windows/main/frmMain_Support.h"

namespace dunmor {

namespace {

using namespace ui;

QString PathPart(const QString& path, bool folderPart)
{
    return SysUtil().PathPart(path, folderPart);
}

}  // namespace

CompositeView::CompositeView(ViewHost& host, EditView& edit, SampleDoc& document, QFrame* frame)
    : QObject(frame), frWav(frame), host_(host), edit_(edit), doc(document)
{
    SetColours(frWav, QColor(0, 255, 255), Qt::black);

    txtCfile = new QPlainTextEdit(frWav);
    txtCfile->setObjectName("txtCfile");
    txtCfile->setGeometry(Tw(120, 240, 6615, 1575));
    txtCfile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtCfile->setToolTip("Sample files included in composite distribution");
    QPalette white = txtCfile->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    txtCfile->setPalette(white);

    fileWeightLabel = new QLabel("Enter file weight:", frWav);
    fileWeightLabel->setObjectName("Label15");
    fileWeightLabel->setGeometry(Tw(120, 1800, 5415, 375));
    fileWeightLabel->setFrameShape(QFrame::Box);
    fileWeightLabel->setAlignment(Qt::AlignCenter);
    QFont big("MS Sans Serif");
    big.setStyleHint(QFont::SansSerif);
    big.setPointSizeF(9.75);
    big.setBold(true);
    fileWeightLabel->setFont(big);
    fileWeightLabel->hide();

    txtSwt = new QLineEdit(frWav);
    txtSwt->setObjectName("txtSwt");
    txtSwt->setGeometry(Tw(5520, 1800, 1212, 372));
    txtSwt->setToolTip("Enter wieght value for sample");
    txtSwt->setPalette(white);
    txtSwt->installEventFilter(new KeyPressFilter(txtSwt, [this](int& k) { host_.RunCommand([this, &k] { txtSwt_KeyPress(k); }); }));
    txtSwt->hide();

    labComp = new QLabel("Composite", edit_.frEdit);
    labComp->setObjectName("labComp");
    labComp->setGeometry(Tw(2880, 1380, 2535, 255));
    labComp->setFrameShape(QFrame::Box);
    labComp->setAlignment(Qt::AlignCenter);
    SetColours(labComp, QColor(0, 0, 255), Qt::white);
    labComp->hide();

    connect(host_.menus().mnuFileCompNW, &QAction::triggered, this, AsCommand(host_, [this] { mnuFileCompNW_Click(); }));
    connect(host_.menus().mnuFileCompW, &QAction::triggered, this, AsCommand(host_, [this] { mnuFileCompW_Click(); }));
}

void CompositeView::mnuFileCompNW_Click()
{
    if (!host_.SaveChangesFirst()) return;
    host_.facts().commandUnderWay = true;
    host_.UpdateEnabling();
    host_.Clear();
    StartComposite(doc, false);
    CompData();
    host_.facts().changeToSave = false;
    host_.UpdateEnabling();
}

void CompositeView::mnuFileCompW_Click()
{
    host_.facts().commandUnderWay = true;
    host_.UpdateEnabling();
    const int answer = MsgBox(host_.services().dialogs(), "Continue with set-up of WEIGHTED composite file?", MsgIcon::Question,
                              MsgButtons::YesNo, kAppName);
    if (answer != kAnswerYes || !host_.SaveChangesFirst()) {
        host_.facts().commandUnderWay = false;
        host_.UpdateEnabling();
        return;
    }
    host_.Clear();
    StartComposite(doc, true);
    CompData();
    host_.facts().changeToSave = false;
    host_.UpdateEnabling();
}

void CompositeView::txtSwt_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) return;
    keyAscii = 0;
    CompData(NumVal(txtSwt->text().toStdString()));
    host_.facts().changeToSave = true;
    host_.UpdateEnabling();
}

// The composite finished when the dialog was cancelled: the sample named, its caption shown
// and the edit view opened. Each step runs whatever the one before did; the first failure is
// reported after.
void CompositeView::Finish()
{
    std::string failure;
    auto step = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            if (failure.empty()) failure = e.what();
        }
    };
    step([&] { FinishComposite(doc); });
    step([&] { edit_.fileNameBox->setText(kCompositeFileName); });
    step([&] { edit_.titleBox->setText(Q(doc.data.title)); });
    step([&] { edit_.sampleBox->setText(Q(doc.data.sample)); });
    step([&] {
        labComp->setText(Q(CompositeCaption(doc.run.ncomp)));
        labComp->show();
    });
    step([&] {
        frWav->hide();
        fileWeightLabel->hide();
        txtSwt->hide();
        host_.facts().readyForAnalysis = true;
        host_.UpdateEnabling();
    });
    // A sample with data, as an opened data file: its classes are not re-entered on other
    // sieves, nor net of a tare file; it can be copied.
    step([&] {
        host_.facts().CloseNonStandardGrid();
        host_.facts().emptyGridSetUp = false;
        host_.facts().sampleTaken = true;
        host_.UpdateEnabling();
    });
    step([&] { host_.EditData(); });
    host_.ForgetSaved();  // a new sample, not saved yet
    if (!failure.empty())
        MsgBox(host_.services().dialogs(), Q(ErrorTextInline("CompData", failure)), MsgIcon::Information, MsgButtons::OK,
               kProgramTitle);
}

bool CompositeView::WaitingForWeight() const { return !frWav->isHidden() && !txtSwt->isHidden(); }

void CompositeView::EndSetUp()
{
    // Cancelled: the composite is finished when it holds a file.
    host_.HoldInput(false);
    if (doc.run.ncomp > 0) Finish();
    host_.facts().commandUnderWay = false;
    host_.UpdateEnabling();
    frWav->hide();
    fileWeightLabel->hide();
    txtSwt->hide();
}

void CompositeView::CompData(std::optional<float> weight)
{
    FileDialog& d = host_.fileDialog();
    try {
        if (!weight) {
            frWav->show();
            frWav->raise();
            d.SetFilter("Data Files (*.sd*)|*.sd*");
            // Until the set-up ends only its dialogs and the weight box take input.
            host_.HoldInput(true);
        }
        for (;;) {
            std::string path;
            float multiplier = 1;
            if (weight) {
                // A weight has just been typed: the file chosen before is taken with it.
                path = S(d.FileName());
                multiplier = *weight;
                weight.reset();
                WeighCompositeFile(doc, path, multiplier);
                txtCfile->setPlainText(Q(doc.run.complist));
            } else {
                d.SetDialogTitle("Open Data File");
                d.SetCancelError(true);
                if (!d.ShowOpen()) {
                    EndSetUp();
                    return;
                }
                // The next dialog opens in the folder of this file.
                const QString chosen = d.FileName();
                d.SetInitDir(PathPart(chosen, true));
                path = S(chosen);
                const CompositeOffer offer =
                    OfferCompositeFile(doc, path, S(PathPart(chosen, false)), host_.services().dialogs());
                if (offer == CompositeOffer::Refused) {
                    d.SetFileName(QString());
                    continue;
                }
                txtCfile->setPlainText(Q(doc.run.complist));
                if (offer == CompositeOffer::WeightWanted) {
                    fileWeightLabel->show();
                    txtSwt->show();
                    txtSwt->setText(QString());
                    txtSwt->setFocus();
                    return;
                }
            }
            // The grid of the file taken; the dialog offers only files of that kind from now on.
            if (doc.data.ndat == 26) {
                edit_.SelectOption(edit_.opFull);
                d.SetFilter("Full-Phi Data (*.sdf)|*.sdf");
            } else {
                edit_.SelectOption(edit_.opHalf);
                d.SetFilter("Half-Phi Data (*.sdh)|*.sdh");
            }
            frWav->raise();
            AddCompositeFile(doc, path, multiplier);
            d.SetFileName(QString());
        }
    } catch (const RunError& e) {
        MsgBox(host_.services().dialogs(), Q(CompositeErrorText(e)), MsgIcon::Information, MsgButtons::OK, kProgramTitle);
    } catch (const std::exception& e) {
        MsgBox(host_.services().dialogs(), Q(ErrorTextInline("CompData", e.what())), MsgIcon::Information, MsgButtons::OK, kProgramTitle);
    }
    // The set-up has ended: the weight box goes with the list, so a later composite does not
    // offer it for a file that was never chosen. What the failed set-up read is dropped: the
    // document is the empty sample that the edit view shows, nothing of it hidden from the
    // view or written by Save, and no reason to ask about saving.
    host_.HoldInput(false);
    DropComposite(doc);
    if (doc.data.ndat != 0) host_.EditData();
    host_.KeepAsSaved();
    host_.facts().commandUnderWay = false;
    host_.UpdateEnabling();
    frWav->hide();
    fileWeightLabel->hide();
    txtSwt->hide();
}

}  // namespace dunmor
