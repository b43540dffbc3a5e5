#pragma once
// The software notice: the release statement with the program's name and release, the use
// notice and the remark on modified versions. Shown modally from the about box.
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace dunmor {

class Services;

class frmAboutSoft : public QDialog {
    Q_OBJECT
public:
    // Loads the notice: sounds, placement over the main window, caption, texts, kept on top.
    // main is the main window when there is one; the services outlive the dialog.
    frmAboutSoft(Services& services, QWidget* main, QWidget* parent = nullptr);

    void Command1_Click();

    QGroupBox* noticeFrame = nullptr;    // Frame1
    QLabel* releaseStatement = nullptr;  // Label1
    QLabel* labName = nullptr;
    QLabel* labRelease = nullptr;       // the release reference's label
    QLabel* labReleaseValue = nullptr;  // and its value
    QLabel* useNotice = nullptr;        // Label4
    QLabel* modifiedRemark = nullptr;   // Label5
    QPushButton* cmdOK = nullptr;       // Command1

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    Services& services_;
    QWidget* main_ = nullptr;
    bool unloaded_ = false;
};

}  // namespace dunmor
