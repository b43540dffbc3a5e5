#pragma once
// The preferences dialog: the data folder on a drive and folder list, a new folder made there,
// and the two print options of the print window (fast printing, the preview size). The
// update reminder and the scanning frame only show their stored values.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dunmor {

class Services;

class DriveList;
class FolderList;

class frmPref : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog and loads it (folder, stored options, sound).
    // The services outlive the dialog.
    explicit frmPref(Services& services, QWidget* owner = nullptr);

    // Handlers.
    void Form_Load();
    void Drive1_Change();
    void cmdCreate_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // Controls.
    QGroupBox* dataFolderFrame = nullptr;  // Frame1
    QLabel* dataDriveLabel = nullptr;      // Label2
    DriveList* Drive1 = nullptr;
    QLabel* dataFolderLabel = nullptr;  // Label1
    FolderList* Dir1 = nullptr;
    QPushButton* cmdCreate = nullptr;
    QCheckBox* chkUp = nullptr;
    QGroupBox* printingFrame = nullptr;  // Frame2
    QCheckBox* chkFastPrint = nullptr;
    QLabel* labPrintSize = nullptr;
    QLineEdit* txtPrevSize = nullptr;
    QGroupBox* scanningFrame = nullptr;  // Frame3
    QCheckBox* chkScanShow = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    // Every way the dialog closes (OK, Cancel, close box, Esc) ends here: the unload sound.
    void done(int result) override;

private:
    // Sets the client height from the designed outer height in twips.
    void SetHeightTwips(double height);
    Services& services_;
    bool unloaded_ = false;
};

}  // namespace dunmor
