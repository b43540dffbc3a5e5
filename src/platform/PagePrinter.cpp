/*
 * Drives a QPrinter for a job made of pictures, and reports paper sizes in twips (1440 per inch).
 * Dialogs change the printer, the paper, the orientation, the copies, printing to a file and
 * smoothing. A job runs StartDoc, then StartPage and DrawPicture for each page, and ends with
 * EndDoc or AbortDoc. For a job printed to a file, a QPdfWriter draws into a memory buffer, and
 * the file is written only at EndDoc. ResetJob clears the job state after each ending.
 */
#include "platform/PagePrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "common/RunError.h"
#include "common/SafeFile.h"

namespace dunmor {

namespace {
// One point is 20 twips: the 612-point width of Letter paper gives 12240.
int PointsToTwips(double points) { return static_cast<int>(std::lround(points * 20.0)); }

constexpr const char* kPrinterError = "Printer error";
}  // namespace

// ---------------------------------------------------------------------------------------------
// Real printer

QString QtPagePrinter::PdfPrinterName() { return "PDF file"; }

QtPagePrinter::QtPagePrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // The system's default printer, or the built-in PDF printer when there is none.
    QPrinterInfo def = QPrinterInfo::defaultPrinter();
    // With no default printer, the first printer listed is used; with none at all, output becomes
    // PDF.
    if (def.isNull()) {
        QStringList names = QPrinterInfo::availablePrinterNames();
        if (!names.isEmpty()) def = QPrinterInfo::printerInfo(names.first());
    }
    if (def.isNull())
        printer_->setOutputFormat(QPrinter::PdfFormat);
    else
        printer_->setPrinterName(def.printerName());
}

QtPagePrinter::~QtPagePrinter()
{
    // A painter still drawing when the object is destroyed is ended first.
    if (painter_ && painter_->isActive()) painter_->end();
}

QString QtPagePrinter::DeviceName() const
{
    // In PDF output the name reported is "PDF file", not a printer name.
    if (printer_->outputFormat() == QPrinter::PdfFormat) return PdfPrinterName();
    return printer_->printerName();
}

int QtPagePrinter::PaperWidth() const
{
    return PointsToTwips(printer_->pageLayout().fullRect(QPageLayout::Point).width());
}

int QtPagePrinter::PaperHeight() const
{
    return PointsToTwips(printer_->pageLayout().fullRect(QPageLayout::Point).height());
}

int QtPagePrinter::OffsetLeft() const
{
    QPageLayout l = printer_->pageLayout();
    // The gap, in twips, between the edge of the paper and the printable area.
    return PointsToTwips(l.paintRect(QPageLayout::Point).left() - l.fullRect(QPageLayout::Point).left());
}

int QtPagePrinter::OffsetTop() const
{
    QPageLayout l = printer_->pageLayout();
    return PointsToTwips(l.paintRect(QPageLayout::Point).top() - l.fullRect(QPageLayout::Point).top());
}

int QtPagePrinter::PrintWidth() const
{
    return PointsToTwips(printer_->pageLayout().paintRect(QPageLayout::Point).width());
}

int QtPagePrinter::PrintHeight() const
{
    return PointsToTwips(printer_->pageLayout().paintRect(QPageLayout::Point).height());
}

int QtPagePrinter::Orientation() const
{
    // 1 is portrait and 2 is landscape, and SetOrientation accepts only these two.
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void QtPagePrinter::SetOrientation(int orientation)
{
    if (orientation != 1 && orientation != 2) throw RunError(kInvalidCall);
    printer_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void QtPagePrinter::SelectPrinter(const QString& name)
{
    if (name == PdfPrinterName()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
    } else {
        // The layout is read before the switch and set again after it, so the orientation and
        // paper carry over to the new printer.
        QPageLayout layout = printer_->pageLayout();
        // Clears any output file name left over from PDF output.
        printer_->setOutputFileName(QString());
        printer_->setPrinterName(name);
        printer_->setPageOrientation(layout.orientation());
        printer_->setPageSize(layout.pageSize());
    }
}

void QtPagePrinter::SetDialogResult(bool ok, bool toFile, int copies)
{
    dialogOK_ = ok;
    // A cancelled dialog keeps the earlier print-to-file setting and copy count.
    if (!ok) return;
    toFile_ = toFile;
    // A copy count of 0 or less becomes 1.
    copies_ = copies < 1 ? 1 : copies;
}

void QtPagePrinter::ShowDialog(const QString& kind)
{
    // An empty kind opens the print dialog and "Setup", in any case, opens the setup dialog; any
    // other kind raises kInvalidCall.
    if (kind.isEmpty())
        PrintDialog();
    else if (kind.compare("Setup", Qt::CaseInsensitive) == 0)
        SetupDialog();
    else
        throw RunError(kInvalidCall);
}

void QtPagePrinter::PrintDialog()
{
    // The printer, the copies, printing to a file and the fast-printing option. The printer
    // file itself is chosen by the caller once the dialog is confirmed, so it asks for none.
    QDialog dialog(owner_);
    dialog.setWindowTitle("Print");
    auto* printers = new QComboBox(&dialog);
    printers->setObjectName("printers");
    printers->addItems(QPrinterInfo::availablePrinterNames());
    printers->addItem(PdfPrinterName());
    printers->setCurrentText(DeviceName());
    auto* toFile = new QCheckBox("Print to file", &dialog);
    toFile->setObjectName("toFile");
    toFile->setChecked(toFile_);
    auto* copies = new QSpinBox(&dialog);
    copies->setObjectName("copies");
    copies->setRange(1, 999);
    copies->setValue(copies_);
    auto* fast = new QCheckBox("Fast printing (no smoothing of the picture)", &dialog);
    fast->setObjectName("fast");
    fast->setChecked(fast_);
    // The PDF printer writes only to files.
    auto follow = [printers, toFile] {
        const bool pdf = printers->currentText() == PdfPrinterName();
        if (pdf) toFile->setChecked(true);
        toFile->setEnabled(!pdf);
    };
    QObject::connect(printers, &QComboBox::currentTextChanged, &dialog, follow);
    // Run once at the start, so a PDF printer already chosen opens with "Print to file" checked
    // and disabled.
    follow();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText("Print");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow("Printer:", printers);
    form->addRow("", toFile);
    form->addRow("Copies:", copies);
    form->addRow("", fast);
    form->addRow(buttons);

    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok) {
        fast_ = fast->isChecked();
        // SelectPrinter is called only when the user chose a different printer.
        if (printers->currentText() != DeviceName()) SelectPrinter(printers->currentText());
    }
    // Called even on cancel, so dialogOK_ records the outcome.
    SetDialogResult(ok, toFile->isChecked(), copies->value());
}

void QtPagePrinter::SetupDialog()
{
    QDialog dialog(owner_);
    dialog.setWindowTitle("Print Setup");
    auto* printers = new QComboBox(&dialog);
    printers->addItems(QPrinterInfo::availablePrinterNames());
    printers->addItem(PdfPrinterName());
    printers->setCurrentText(DeviceName());
    auto* paper = new QComboBox(&dialog);
    const QPageSize::PageSizeId ids[] = {QPageSize::Letter, QPageSize::Legal, QPageSize::Executive,
                                         QPageSize::Tabloid, QPageSize::A3, QPageSize::A4,
                                         QPageSize::A5, QPageSize::B5};
    for (QPageSize::PageSizeId id : ids) paper->addItem(QPageSize::name(id), int(id));
    int current = paper->findData(int(printer_->pageLayout().pageSize().id()));
    // A paper size that is not among the eight offered is added at the end of the list, so the
    // current size stays selected.
    if (current < 0) {
        paper->addItem(printer_->pageLayout().pageSize().name(), int(printer_->pageLayout().pageSize().id()));
        current = paper->count() - 1;
    }
    paper->setCurrentIndex(current);
    auto* portrait = new QRadioButton("Portrait", &dialog);
    auto* landscape = new QRadioButton("Landscape", &dialog);
    (Orientation() == 2 ? landscape : portrait)->setChecked(true);
    auto* orient = new QHBoxLayout;
    orient->addWidget(portrait);
    orient->addWidget(landscape);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow("Printer:", printers);
    form->addRow("Paper:", paper);
    form->addRow("Orientation:", orient);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return;

    // The new printer is set first, so the chosen paper and orientation are applied to the printer
    // that is kept.
    if (printers->currentText() != DeviceName()) SelectPrinter(printers->currentText());
    printer_->setPageSize(QPageSize(QPageSize::PageSizeId(paper->currentData().toInt())));
    printer_->setPageOrientation(landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void QtPagePrinter::ResetJob()
{
    painter_.reset();
    fileWriter_.reset();
    fileBuffer_.reset();
    outputFile_.clear();
    inDoc_ = false;
    pagesStarted_ = 0;
}

void QtPagePrinter::StartDoc(const QString& docName, const QString& outputFile)
{
    // A job still open is aborted before a new one starts.
    if (inDoc_) AbortDoc();
    printer_->setDocName(docName);
    if (!outputFile.isEmpty()) {
        QFileInfo info(outputFile);
        // A missing folder is reported before anything is drawn.
        if (!info.absoluteDir().exists()) throw RunError(kPathNotFound);
        fileBuffer_ = std::make_unique<QBuffer>();
        fileBuffer_->open(QIODevice::WriteOnly);
        fileWriter_ = std::make_unique<QPdfWriter>(fileBuffer_.get());
        fileWriter_->setPageLayout(printer_->pageLayout());
        fileWriter_->setResolution(printer_->resolution());
        fileWriter_->setTitle(docName);
        outputFile_ = outputFile;
    } else if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty()) {
        // The PDF printer writes only to a file.
        throw RunError("No printer file chosen");
    }
    // When there is no output file and the output is not PDF, the job goes to the selected
    // printer.
    inDoc_ = true;
    pagesStarted_ = 0;
}

void QtPagePrinter::StartPage()
{
    if (!inDoc_) throw RunError(kInvalidCall);
    // On the first page, begin opens the device and starts that page; each later page calls
    // newPage.
    if (pagesStarted_ == 0) {
        painter_ = std::make_unique<QPainter>();
        QPaintDevice* device = fileWriter_ ? static_cast<QPaintDevice*>(fileWriter_.get()) : printer_.get();
        if (!painter_->begin(device)) {
            // After a failed begin the job is cleared, so inDoc_ is false and a later StartPage
            // raises kInvalidCall.
            ResetJob();
            throw RunError(kPrinterError);
        }
    } else if (!(fileWriter_ ? fileWriter_->newPage() : printer_->newPage())) {
        throw RunError(kPrinterError);
    }
    ++pagesStarted_;
}

void QtPagePrinter::DrawPicture(const QImage& picture, int x, int y, int width, int height)
{
    if (!painter_ || !painter_->isActive()) throw RunError(kInvalidCall);
    // Twips to device units; the painter's origin is the printable area's corner.
    const int dpi = fileWriter_ ? fileWriter_->resolution() : printer_->resolution();
    // For example, at 1200 dpi k is 0.8333, so x = 1440 twips (one inch) becomes 1200 device
    // units.
    double k = dpi / 1440.0;
    // The fast option turns off smoothing when pictures are scaled.
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, !fast_);
    painter_->drawImage(QRectF(x * k, y * k, width * k, height * k), picture);
}

// The page is closed by the next StartPage's newPage or by EndDoc.
void QtPagePrinter::EndPage() {}

void QtPagePrinter::EndDoc()
{
    const bool drawn = painter_ != nullptr;
    // The painter ends before the buffer is read, so the buffer holds the finished PDF.
    const bool ok = !painter_ || painter_->end();
    const bool toFile = fileWriter_ != nullptr;
    const QByteArray pdf = fileBuffer_ ? fileBuffer_->data() : QByteArray();
    const QString file = outputFile_;
    // These values were copied before this call, because ResetJob destroys the painter, the writer
    // and the buffer.
    ResetJob();
    // A job with no pages drawn writes no file and raises no error.
    if (!ok || (toFile && drawn && pdf.isEmpty())) throw RunError(kPrinterError);
    // The printer file takes the place of an old one only when it is written whole.
    if (toFile && drawn)
        WriteWholeFile(QFile::encodeName(file).toStdString(), std::string_view(pdf.constData(), pdf.size()),
                       writeLimit_);
}

void QtPagePrinter::AbortDoc()
{
    if (painter_ && painter_->isActive()) {
        // Only a real printer job is aborted; a file job is discarded with its buffer, and no file
        // is written.
        if (!fileWriter_) printer_->abort();
        painter_->end();
    }
    ResetJob();
}

}  // namespace dunmor
