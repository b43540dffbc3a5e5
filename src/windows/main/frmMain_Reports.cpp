// The main window's output commands: File > Copy, Print Data and Print Graph, and the
// hand-over to the cumulative-curve and statistics windows.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/AppInfo.h"
#include "common/ErrorReport.h"
#include "output/DataReport.h"
#include "output/StatsReport.h"
#include "sample/DocumentEdits.h"
#include "windows/output/frmCumulative.h"
#include "windows/output/frmPrint.h"
#include "windows/output/frmStats.h"
#include "platform/Dialogs.h"
#include "platform/PagePrinter.h"
#include "platform/PictureBox.h"
#include "platform/ScreenArea.h"
#include "windows/common/Step.h"
#include "windows/main/EditView.h"
#include "windows/main/frmMain.h"

namespace dunmor {

namespace {

// The message when Print Graph finds no picture on the clipboard.
constexpr const char* kNoGraphText =
    "There is no graph on the clipboard to print.\r\n"
    "Show the graph again, then choose Print Graph.";

// The model option selected in the edit view.
ModelOptions SelectedModel(const EditView& e)
{
    return {e.opLN->isChecked(), e.opDunfra->isChecked(), e.opDunmor->isChecked()};
}

}  // namespace

void frmMain::BuildReports()
{
    connect(mnuFileCopy, &QAction::triggered, this, AsCommand(*this, [this] { mnuFileCopy_Click(); }));
    connect(mnuFilePrintData, &QAction::triggered, this, AsCommand(*this, [this] { mnuFilePrintData_Click(); }));
    connect(mnuFilePrintGraph, &QAction::triggered, this, AsCommand(*this, [this] { mnuFilePrintGraph_Click(); }));
}

void frmMain::mnuFileCopy_Click()
{
    try {
        // The whole text first: a failure leaves the clipboard as it was.
        const std::string text = DataCopyText(doc, S(FileTitle()), SelectedModel(*edit_));
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(Q(text));
    } catch (const std::exception& e) {
        ShowError(services_.dialogs(), "mnuFileCopy", e.what());
    }
}

void frmMain::mnuFilePrintData_Click()
{
    try {
        std::shared_ptr<PagePrinter> printer = services_.NewPrinter();
        SizePagePicture(*pagePicture, printer->PaperWidth(), printer->PaperHeight());
        DrawPage(*pagePicture, DataReportPage(doc, S(FileTitle()), SelectedModel(*edit_)));
        frmPrint& f = Print();
        f.PrintSetup(this, pagePicture);
        f.setWindowTitle(QString(kProgramTitle) + " Print");
        f.printerIcon->setPixmap(windowIcon().pixmap(32, 32));
        CentreOver(&f, this);
        f.show();
        f.txtLeft->setText("2.00");
        f.txtTop->setText("1.00");
        f.PrintScale();
        setEnabled(false);
    } catch (const std::exception& e) {
        ShowError(services_.dialogs(), "mnuFilePrintData", e.what());
    }
}

void frmMain::mnuFilePrintGraph_Click() { PrintGraph(this); }

bool frmMain::PrintGraph(QWidget* caller)
{
    try {
        // The chart as its view shows it: a draw still due puts it on the clipboard first.
        FlushChangedViews();
        pagePicture->ClearPicture();
        graphPicture->ClearPicture();
        const QImage chart = QGuiApplication::clipboard()->image();
        if (chart.isNull()) {
            MsgBox(services_.dialogs(), kNoGraphText, MsgIcon::Exclamation, MsgButtons::OK, kProgramTitle);
            return false;
        }
        pagePicture->SetPicture(chart);
        graphPicture->SetSize(pagePicture->width(), pagePicture->height());
        // The picture combined by exclusive or onto white: every channel c becomes 255 - c.
        const QImage& source = pagePicture->Image();
        QImage& target = graphPicture->Image();
        target.fill(Qt::white);
        const int w = std::min(source.width(), target.width()), h = std::min(source.height(), target.height());
        for (int y = 0; y < h; ++y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            QRgb* to = reinterpret_cast<QRgb*>(target.scanLine(y));
            for (int x = 0; x < w; ++x) to[x] = 0xff000000u | ((from[x] ^ to[x]) & 0x00ffffffu);
        }
        graphPicture->update();
        Print().PrintSetup(caller, graphPicture);
        if (caller) caller->setEnabled(false);
        return true;
    } catch (const std::exception& e) {
        // A printer that cannot be read: reported rather than left unhandled.
        ShowError(services_.dialogs(), "mnuFilePrintGraph", e.what());
        return false;
    }
}

void frmMain::OpenCumulative()
{
    setEnabled(false);
    Cumulative().Cumulative(doc.data.ndat, doc.data.phi, doc.data.cumwt, doc.show.phiorg, doc.data.wtot);
}

void frmMain::ShowFitStatistics()
{
    StatsFromCumulative(doc, false);
    frmStats& stats = Stats();
    stats.Display(Q(doc.data.title), Q(doc.data.sample), FitMeasures(doc));
    setEnabled(false);
    stats.show();
    stats.activateWindow();
}

}  // namespace dunmor
