#pragma once
// The page printer: print and set-up dialogs, page metrics, orientation, copies, printing to a
// file, and a document of pages onto which pictures are drawn. All lengths are twips
// (1440 to the inch) in the current orientation; positions count from the printable area's
// top left corner. Operations that fail throw RunError with a description.
#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <QString>
#include <memory>

class QPrinter;
class QPainter;
class QWidget;

namespace dunmor {

struct WriteLimit;

class PagePrinter {
public:
    virtual ~PagePrinter() = default;

    virtual QString DeviceName() const = 0;
    virtual int PaperWidth() const = 0;
    virtual int PaperHeight() const = 0;
    virtual int OffsetLeft() const = 0;
    virtual int OffsetTop() const = 0;
    virtual int PrintWidth() const = 0;
    virtual int PrintHeight() const = 0;

    // 1 portrait, 2 landscape; writing it changes the metrics read afterwards.
    virtual int Orientation() const = 0;
    virtual void SetOrientation(int orientation) = 0;

    // Offered in the print dialog: written before it, read after it.
    virtual bool FastPrinting() const = 0;
    virtual void SetFastPrinting(bool fast) = 0;

    // "" the print dialog, "Setup" the printer set-up dialog; both modal.
    virtual void ShowDialog(const QString& kind) = 0;
    // Results of the last print dialog.
    virtual bool DialogOK() const = 0;
    virtual bool PrintToFile() const = 0;
    virtual int Copies() const = 0;

    // A job to the printer (outputFile empty) or to a file, written as PDF.
    virtual void StartDoc(const QString& docName, const QString& outputFile) = 0;
    virtual void StartPage() = 0;
    // Draws the picture stretched to width by height with its corner at (x, y).
    virtual void DrawPicture(const QImage& picture, int x, int y, int width, int height) = 0;
    virtual void EndPage() = 0;
    // Ends the job: the printer prints it, a printer file is written whole (or, when it cannot
    // be, not at all and the failure says why).
    virtual void EndDoc() = 0;
    // Ends a job that failed part-way without output: nothing is printed and no file written.
    virtual void AbortDoc() = 0;
    // The disk's room for a print to file (see WriteWholeFile); none by default.
    virtual void SetWriteLimit(WriteLimit* /*limit*/) {}

    // Owner of the dialogs (may be null).
    void SetDialogOwner(QWidget* owner) { owner_ = owner; }

protected:
    QWidget* owner_ = nullptr;
};

// The real printer over Qt's printing. Qt's built-in PDF printer counts as a printer: it is
// the printer when no other is installed, and printing to it is printing to a file.
class QtPagePrinter : public PagePrinter {
public:
    QtPagePrinter();
    ~QtPagePrinter() override;

    QString DeviceName() const override;
    int PaperWidth() const override;
    int PaperHeight() const override;
    int OffsetLeft() const override;
    int OffsetTop() const override;
    int PrintWidth() const override;
    int PrintHeight() const override;
    int Orientation() const override;
    void SetOrientation(int orientation) override;
    bool FastPrinting() const override { return fast_; }
    void SetFastPrinting(bool fast) override { fast_ = fast; }
    void ShowDialog(const QString& kind) override;
    bool DialogOK() const override { return dialogOK_; }
    bool PrintToFile() const override { return toFile_; }
    int Copies() const override { return copies_; }
    void StartDoc(const QString& docName, const QString& outputFile) override;
    void StartPage() override;
    void DrawPicture(const QImage& picture, int x, int y, int width, int height) override;
    void EndPage() override;
    void EndDoc() override;
    void AbortDoc() override;
    void SetWriteLimit(WriteLimit* limit) override { writeLimit_ = limit; }

    QPrinter& printer() { return *printer_; }

    // The name shown for the built-in PDF printer.
    static QString PdfPrinterName();
    // Selects a printer by name (PdfPrinterName() for the built-in one).
    void SelectPrinter(const QString& name);

protected:
    // What the dialogs leave behind; subclasses that script the dialogs set it.
    void SetDialogResult(bool ok, bool toFile, int copies);

private:
    void PrintDialog();
    void SetupDialog();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    bool fast_ = true;
    bool dialogOK_ = false;
    bool toFile_ = false;
    int copies_ = 1;
    bool inDoc_ = false;
    int pagesStarted_ = 0;
    // A job to a file is drawn in memory and written whole when it ends; the printer itself
    // is left as it was.
    std::unique_ptr<QBuffer> fileBuffer_;
    std::unique_ptr<QPdfWriter> fileWriter_;
    QString outputFile_;
    WriteLimit* writeLimit_ = nullptr;

    void ResetJob();
};

}  // namespace dunmor
