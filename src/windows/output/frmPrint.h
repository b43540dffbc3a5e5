#pragma once
// The print and preview window: one window for every printing command. A caller draws its
// page on a picture box of its own, hands the box and itself to PrintSetup and disables
// itself; the window previews the page, lets the user choose printer, orientation, fit or
// scale, margins and centring, prints through the page printer, and Done enables the caller.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "output/PageScript.h"
#include "output/PrintLayout.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace dunmor {

class FileDialog;
class PagePrinter;
class PictureBox;
class Services;

// Page images of the printing commands (frmPrint_Page.cpp).
// Draws the steps of a page on the picture's persistent image from its top-left corner, in a
// sans-serif face at the steps' sizes, tabs expanded as PlacePage does with the picture's
// measure of those fonts. Gives every text and rule with its place, in the order drawn.
PageMeasure PictureMeasure();
std::vector<PagePlaced> DrawPage(PictureBox& picture, const std::vector<PageOp>& ops);
// Sizes a page picture to 0.8 times the width and height of a printer's page (twips) and
// clears it to white.
void SizePagePicture(PictureBox& picture, int paperWidthTwips, int paperHeightTwips);

class frmPrint : public QDialog {
    Q_OBJECT
public:
    // The one print window, made by the main window on first use and kept (hidden) until the
    // main window unloads it, releasing the page printer. The services outlive it.
    // sharedFolder gives the folder the owner's file dialogs share, if it has one.
    frmPrint(Services& services, std::function<QString()> sharedFolder);
    ~frmPrint() override;

    // Opens the window for the page image drawn on picref; frmRef is the caller.
    void PrintSetup(QWidget* frmRef, PictureBox* picref);
    // Clamps the margins, computes the printed size and place, redraws the preview.
    void PrintScale();
    // Reads the page metrics and shapes the window for the chosen kind of print.
    void PageSetup();

    // The computed layout, twips.
    PrintLayout layout() const { return lay_; }
    double paperw() const { return paperw_; }
    double paperh() const { return paperh_; }
    bool bready() const { return bready_; }
    bool btopfocus() const { return btopfocus_; }
    double prevsize() const { return prevsize_; }
    PagePrinter* prn() const { return prn_.get(); }

    // Controls.
    QGroupBox* frPrint;
    QRadioButton* optPlot;
    QRadioButton* optWindow;
    QGroupBox* frOrientation;
    QRadioButton* optPort;
    QRadioButton* optLand;
    QGroupBox* frScale;
    QCheckBox* chkFit;
    QLineEdit* txtScale;
    QScrollBar* scaleSpinner;  // VScroll1
    QGroupBox* frMargins;
    QCheckBox* chkCenter;
    QLabel* labTop;
    QLineEdit* txtTop;
    QLabel* labLeft;
    QLineEdit* txtLeft;
    QScrollBar* marginSpinner;  // VScroll2
    QPushButton* cmdPrinter;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QLabel* labPrinter;
    QLabel* previewLabel;  // Label3
    QLabel* resizeHint;    // Label4
    QLabel* printerIcon;   // Image1
    QFrame* previewFrame;  // Picture1
    PictureBox* picPreview;
    QTimer* scaleTimer;           // Timer1
    FileDialog* printFileDialog;  // CD1: the save dialog for printing to a file

    // Handlers.
    void cmdPrint_Click();
    void cmdPrinter_Click();
    void cmdCancel_Click();
    void optPort_Click();
    void optLand_Click();
    void optPlot_Click();
    void optWindow_Click();
    void chkFit_Click();
    void chkCenter_Click();
    void txtLeft_Change();
    void txtTop_Change();
    void txtScale_Change();
    void txtLeft_GotFocus();
    void txtTop_GotFocus();
    void txtScale_GotFocus();
    void Timer1_Timer();
    void VScroll1_Change(int value);
    void VScroll2_Change(int value);
    void Form_Resize();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Services& services_;
    std::function<QString()> sharedFolder_;

    PagePrinter& Prn();
    // Enables every control from the window's state: what is printed, whether the scale is
    // typed, and which margins place the picture.
    void UpdateControls();
    void DrawPreview(PictureBox* picbox);
    void ShapePaper(bool landscape);
    void SetWindowWidth(int twips);
    void KeepInsideScreen();  // the first showing: inside the available screen area
    // The save dialog for a printer file; false when cancelled.
    bool AskPrinterFile(QString& file);
    // The caller's window as it shows, to the printer or to the printer file `file`.
    void PrintCallerWindow(const QString& file);
    void StartTimer();

    // What the user may change besides the print option: the scale as typed or fitted, as the last layout took it; the margins that place the picture, as the
    // last layout or the centring left them.
    bool scaleTyped_ = true;
    PlacingMargins margins_ = PlacingMargins::Both;

    std::shared_ptr<PagePrinter> prn_;
    QPointer<QWidget> callerform_;
    QPointer<PictureBox> printpic_;
    double paperw_ = 0, paperh_ = 0;
    float minleft_ = 0, mintop_ = 0;
    PrintLayout lay_;
    double prevsize_ = 6060;
    bool bready_ = false;
    bool btopfocus_ = false;
    bool loaded_ = false;
    bool inResize_ = false;
    QSize settled_;  // the window size the last resize step settled on
};

}  // namespace dunmor
