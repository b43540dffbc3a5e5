#pragma once
// The tare editor: one row per sieve of the stack (its phi and its empty-sieve weight) in a
// scrolled box, Save writing the tare file through the main window's file dialog. The main
// window fills it, shows it modally and reads the tare table again once it has closed.
#include <QDialog>
#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace dunmor {

class Services;
class FileDialog;
struct SampleDoc;

class frmTare : public QDialog {
    Q_OBJECT
public:
    // Rows are 240 twips apart; the viewport shows 16 of them.
    static constexpr int kRowTwips = 240;
    static constexpr int kRowsShown = 16;

    // The document whose tare file is edited, the owner's file dialog and services (message
    // boxes, the disk's room), the window it is centred over, and what the owner does when the
    // file cannot be written.
    frmTare(SampleDoc& doc, FileDialog& fileDialog, Services& services, const QWidget* owner,
            std::function<void()> writeFailed);
    ~frmTare() override;

    // Load: centred over the owner.
    void Form_Load();
    // Creates row i (from 1) below row i - 1, visible and editable; row 0 exists from the start.
    void LoadRow(int i);
    // Row i shows the phi in "0.0" and the tare weight in "0.00".
    void SetRow(int i, float phi, float tare);

    void VScroll1_Change();
    void labSieve_Click(int i);
    void txtTare_GotFocus(int i);
    // Enter moves on to the next row's box; it is swallowed on the last row too.
    void txtTare_KeyPress(int i, int& keyAscii);
    void cmdCancel_Click();
    // Save: the save dialog, then the file written from the rows' captions and boxes.
    void cmdOK_Click();

    QLabel* labFile = nullptr;
    QLabel* sieveHeading = nullptr;    // Label1: " Sieve"
    QLabel* tareHeading = nullptr;     // Label2: "Tare Wt."
    QFrame* rowsViewport = nullptr;    // Picture1: the viewport
    QWidget* rowsBox = nullptr;        // Picture2: the inner box holding the rows
    QScrollBar* rowsScroll = nullptr;  // VScroll1
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;
    std::vector<QLabel*> labSieve;
    std::vector<QLineEdit*> txtTare;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateRow(int i);
    int RowOf(QObject* control) const;

    SampleDoc& doc_;
    FileDialog& fileDialog_;
    Services& services_;
    const QWidget* owner_;
    std::function<void()> writeFailed_;
    bool loaded_ = false;
};

}  // namespace dunmor
