#pragma once
// File > Create Composite: the composite list in frame frWav with the weight entry of a
// weighted composite, and the caption over the edit view's total. Several data files are added
// class by class, each once or times a weight typed for it, and the sum is normalised into a
// new sample titled "Composite".
#include <QObject>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace dunmor {

class EditView;
class ViewHost;
struct SampleDoc;

class CompositeView : public QObject {
public:
    // Builds the list's controls inside `frame` and the caption in the edit view; connects the
    // composite commands of the File menu.
    CompositeView(ViewHost& host, EditView& edit, SampleDoc& doc, QFrame* frame);

    void mnuFileCompNW_Click();  // File > Create Composite > Non Weighted
    void mnuFileCompW_Click();  // File > Create Composite > Weighted
    // Enter: the typed weight taken for the file chosen last, and the set-up goes on.
    void txtSwt_KeyPress(int& keyAscii);
    // The loop of open dialogs: each chosen data file handed to the composite's building, the
    // composite finished when a dialog is cancelled. Returns while a weighted set-up waits for
    // a weight; called again with the weight typed, it takes the file chosen last with it first.
    void CompData(std::optional<float> weight = std::nullopt);
    // True while a weighted set-up waits for a file's weight (the window is idle then).
    bool WaitingForWeight() const;
    // The set-up ends as a cancelled dialog ends it: the files taken so far make the composite.
    void EndSetUp();

    QFrame* const frWav;  // "Composite File List:"
    QPlainTextEdit* txtCfile = nullptr;  // the files of the composite
    QLabel* fileWeightLabel = nullptr;   // Label15: "Enter file weight:"
    QLineEdit* txtSwt = nullptr;  // the file weight of a weighted composite
    QLabel* labComp = nullptr;  // "Composite" over the total, in the edit view

private:
    void Finish();

    ViewHost& host_;
    EditView& edit_;
    SampleDoc& doc;
};

}  // namespace dunmor
