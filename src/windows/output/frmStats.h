#pragma once
// The statistics window: the nine graphical statistics of a sample with their verbal classes,
// copied to the clipboard or printed as a page. The cumulative-curve window (its Statistics
// button) and the analysis view ("Log Normal Statistics") fill it through Display; the
// document's bCum says which asked, and closing the window re-enables that caller.
#include <QDialog>
#include <QString>
#include <functional>

#include "output/GraphicalMeasures.h"
#include "output/StatsReport.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dunmor {

class PictureBox;
class Services;
class frmPrint;
struct SampleDoc;

// What the statistics window needs of the window that owns it.
struct StatsOwner {
    QWidget* window = nullptr;                  // centred over; the caller when bCum is clear
    std::function<QString()> fileTitle;         // the title of the open file
    std::function<frmPrint&()> print;           // the print window, made when needed
    std::function<QWidget*()> cumulative;       // the open cumulative-curve window, if any
};

class frmStats : public QDialog {
    Q_OBJECT
public:
    // The window of its owner, which keeps it; closing it unloads it. The document and the
    // services are the owner's.
    frmStats(SampleDoc& doc, Services& services, StatsOwner owner);
    ~frmStats() override;

    // Stores the title, sample and the nine measures, centres the window over the main window
    // and fills the labels and the report. The caller sets bCum first, disables itself after
    // the call and shows this window.
    void Display(const QString& title, const QString& sample, const GraphicalMeasures& m);

    // What Display stored and made.
    QString stitle() const { return stitle_; }
    QString ssample() const { return ssample_; }
    const GraphicalMeasures& measures() const { return m_; }
    const StatsTexts& texts() const { return texts_; }

    void cmdCopy_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

    QLabel* heading;             // Label1
    QLabel* interpolationLabel;  // Label4
    QLabel* sampleLabel;         // Label2
    QLabel* fileLabel;           // Label3
    QPlainTextEdit* statsText;   // Text1
    QPushButton* cmdPrint;
    QPushButton* cmdCopy;
    QPushButton* cmdClose;
    PictureBox* pagePicture;  // Picture1

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Unload();
    // The report's face: the largest size at which the widest report reads whole in the box.
    void FitReportFont();

    QString stitle_, ssample_;
    GraphicalMeasures m_;
    StatsTexts texts_;
    SampleDoc& doc_;
    Services& services_;
    StatsOwner owner_;
    bool unloaded_ = false;
};

}  // namespace dunmor
