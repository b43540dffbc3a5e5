/*
 * Stands in for a printer: each call first checks the failures set by FailOn, then records
 * documents, pages and pictures for a test to inspect. StartDoc must come before StartPage, and
 * StartPage before DrawPicture, or kInvalidCall is thrown. The print dialog's outcome comes from a
 * queue of answers.
 */
#include "ScriptedPagePrinter.h"

#include "common/RunError.h"

namespace dunmor {

ScriptedPagePrinter::ScriptedPagePrinter(QString device, int paperWidth, int paperHeight, int offset)
    : device_(std::move(device)), paperW_(paperWidth), paperH_(paperHeight), offset_(offset)
{
}

// Orientation 2 swaps the sides, so a 210 by 297 paper reports a width of 297.
int ScriptedPagePrinter::PaperWidth() const { return orientation_ == 2 ? paperH_ : paperW_; }
int ScriptedPagePrinter::PaperHeight() const { return orientation_ == 2 ? paperW_ : paperH_; }

void ScriptedPagePrinter::SetOrientation(int orientation)
{
    MaybeFail("Orientation");
    if (orientation != 1 && orientation != 2) throw RunError(kInvalidCall);
    orientation_ = orientation;
}

void ScriptedPagePrinter::FailOn(const std::string& operation, const std::string& description)
{
    failures_.emplace_back(operation, description);
}

// The first FailOn entry for this operation throws its description; entries are never removed
// here, so a failure holds for every later call.
void ScriptedPagePrinter::MaybeFail(const char* operation) const
{
    for (const auto& [op, description] : failures_)
        if (op == operation) throw RunError(description);
}

void ScriptedPagePrinter::ShowDialog(const QString& kind)
{
    MaybeFail("ShowDialog");
    dialogs_.push_back(kind);
    // The fast setting held before each dialog is kept, so a test can see what each dialog started
    // from.
    fastBefore_.push_back(fast_);
    if (kind == "Setup") {
        if (onSetup) onSetup(*this);
        return;
    }
    // Any kind other than Setup or the empty print dialog is refused.
    if (!kind.isEmpty()) throw RunError(kInvalidCall);
    DialogAnswer answer;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    dialogOK_ = answer.ok;
    // A cancelled dialog keeps the earlier file, copies, fast and orientation settings.
    if (!answer.ok) return;
    toFile_ = answer.toFile;
    copies_ = answer.copies;
    if (answer.fast) fast_ = *answer.fast;
    if (answer.orientation) orientation_ = *answer.orientation;
}

void ScriptedPagePrinter::StartDoc(const QString& docName, const QString& outputFile)
{
    MaybeFail("StartDoc");
    docs_.push_back({docName, outputFile, {}, false});
}

void ScriptedPagePrinter::StartPage()
{
    MaybeFail("StartPage");
    if (docs_.empty() || docs_.back().ended) throw RunError(kInvalidCall);
    docs_.back().pages.push_back({});
}

void ScriptedPagePrinter::DrawPicture(const QImage& picture, int x, int y, int width, int height)
{
    MaybeFail("DrawPicture");
    if (docs_.empty() || docs_.back().pages.empty()) throw RunError(kInvalidCall);
    docs_.back().pages.back().draws.push_back({picture, x, y, width, height});
}

void ScriptedPagePrinter::EndPage()
{
    MaybeFail("EndPage");
    if (!docs_.empty() && !docs_.back().pages.empty()) docs_.back().pages.back().ended = true;
}

void ScriptedPagePrinter::EndDoc()
{
    MaybeFail("EndDoc");
    if (!docs_.empty()) docs_.back().ended = true;
}

void ScriptedPagePrinter::AbortDoc()
{
    MaybeFail("AbortDoc");
    if (!docs_.empty()) docs_.back().ended = docs_.back().aborted = true;
}

}  // namespace dunmor
