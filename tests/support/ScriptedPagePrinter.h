#pragma once
// The page printer's scripted twin for tests.
#include <QImage>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PagePrinter.h"

namespace dunmor {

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
