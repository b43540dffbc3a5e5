#pragma once
// The page printer: print and set-up dialogs, page metrics, orientation, copies, printing to a
// file, and a document of pages onto which pictures are drawn. All lengths are twips
// (1440 to the inch) in the current orientation; positions count from the printable area's
// top left corner. Operations that fail throw RunError with a description.
#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// The scripted twin: fixed page metrics, dialogs answered from a queue, and a record of
// every document, page and picture drawn.
class ScriptedPagePrinter : public PagePrinter {
public:
    struct DialogAnswer {
        bool ok = true;
        bool toFile = false;
        int copies = 1;
        std::optional<bool> fast;         // the user's change of the fast-printing option
        std::optional<int> orientation;   // the user's change of orientation
    };
    struct Draw {
        QImage picture;
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Page {
        std::vector<Draw> draws;
        bool ended = false;
    };
    struct Doc {
        QString name, file;
        std::vector<Page> pages;
        bool ended = false;
        bool aborted = false;  // ended by AbortDoc
    };

    // Portrait metrics: paper and the unprintable offsets on each side, in twips. The default
    // is Letter with 0.25-inch offsets.
    explicit ScriptedPagePrinter(QString device = "Scripted Printer", int paperWidth = 12240,
                                 int paperHeight = 15840, int offset = 360);

    QString DeviceName() const override { return device_; }
    int PaperWidth() const override;
    int PaperHeight() const override;
    int OffsetLeft() const override { return offset_; }
    int OffsetTop() const override { return offset_; }
    int PrintWidth() const override { return PaperWidth() - 2 * offset_; }
    int PrintHeight() const override { return PaperHeight() - 2 * offset_; }
    int Orientation() const override { return orientation_; }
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

    // Script.
    void QueueDialog(const DialogAnswer& answer) { answers_.push_back(answer); }
    // What the set-up dialog does (change orientation, paper ...); nothing by default.
    std::function<void(ScriptedPagePrinter&)> onSetup;
    // The named operation ("ShowDialog", "StartDoc", "StartPage", "DrawPicture", ...)
    // fails with the description from now on.
    void FailOn(const std::string& operation, const std::string& description);
    void SetPaper(int paperWidth, int paperHeight) { paperW_ = paperWidth, paperH_ = paperHeight; }
    void SetDevice(const QString& device) { device_ = device; }

    // Record.
    const std::vector<Doc>& docs() const { return docs_; }
    const std::vector<QString>& dialogsShown() const { return dialogs_; }
    // The fast-printing value written before each dialog.
    const std::vector<bool>& fastBeforeDialog() const { return fastBefore_; }

private:
    void MaybeFail(const char* operation) const;

    QString device_;
    int paperW_, paperH_, offset_;
    int orientation_ = 1;
    bool fast_ = true;
    bool dialogOK_ = false, toFile_ = false;
    int copies_ = 1;
    std::deque<DialogAnswer> answers_;
    std::vector<std::pair<std::string, std::string>> failures_;
    std::vector<Doc> docs_;
    std::vector<QString> dialogs_;
    std::vector<bool> fastBefore_;
};

}  // namespace dunmor
