// Use Tare File and Edit > Tare File: choosing or creating the tare file of the sieve stack,
// checking it against the class grid, the tare editor and the tare table read from the file.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

#include "common/AppInfo.h"
#include "common/FieldReader.h"
#include "common/RunError.h"
#include "common/SafeFile.h"
#include "platform/Dialogs.h"
#include "platform/FileDialog.h"
#include "platform/Services.h"
#include "platform/SysUtil.h"
#include "sample/DocumentEdits.h"
#include "sample/SampleDoc.h"
#include "sample/TareFile.h"
#include "windows/common/ProgramWide.h"
#include "windows/main/EditView.h"
#include "windows/main/MainMenus.h"
#include "windows/main/TareCommands.h"
#include "windows/main/ViewHost.h"
#include "windows/main/frmMain_Support.h"
#include "windows/sample/frmTare.h"

namespace dunmor {

namespace {

// This window is held while a secondary window is open and given back however that window
// closes.
class DisabledWhileOpen {
public:
    explicit DisabledWhileOpen(QWidget* caller) : caller_(caller) { caller_->setEnabled(false); }
    ~DisabledWhileOpen()
    {
        caller_->setEnabled(true);
        caller_->activateWindow();
    }
    DisabledWhileOpen(const DisabledWhileOpen&) = delete;
    DisabledWhileOpen& operator=(const DisabledWhileOpen&) = delete;

private:
    QWidget* caller_;
};

void ReadingFailed(Dialogs& dialogs) { MsgBox(dialogs, "Error reading Tare file.", MsgIcon::Information, MsgButtons::OK, kProgramTitle); }

}  // namespace

TareCommands::TareCommands(ViewHost& host, EditView& edit, SampleDoc& document, QWidget* window)
    : QObject(window), host_(host), edit_(edit), doc(document), window_(window)
{
    connect(edit_.chkTare, &QCheckBox::toggled, this, AsCommand(host_, [this] { chkTare_Click(); }));
    connect(host_.menus().mnuEditTare, &QAction::triggered, this, AsCommand(host_, [this] { mnuEditTare_Click(); }));
}

void TareCommands::chkTare_Click()
{
    host_.UpdateEnabling();
    if (edit_.chkTare->isChecked()) mnuEditTare_Click();
}

void TareCommands::mnuEditTare_Click()
{
    const int ndat = doc.data.ndat;
    // What a chosen file that is no tare file leaves in place.
    TareInUse before = KeepTare(doc);
    FreshTareTable(doc);

    FileDialog& d = host_.fileDialog();
    d.SetFileName(QString());
    d.SetCancelError(true);
    d.SetFlags(kFileMustExist);
    d.SetDialogTitle("Open Sieve Tare File");
    QString defaultFile;
    if (ndat == 26) {
        d.SetFilter("Full-Phi Tare Files (*.stf)|*.stf");
        defaultFile = host_.services().dataPath + "TARE.stf";
    } else {
        d.SetFilter("Half-Phi Tare Files (*.sth)|*.sth");
        defaultFile = host_.services().dataPath + "TARE.sth";
    }

    // The file chosen, or the stack's default file. A default file that exists already
    // keeps the weights it holds; only a missing one is created with tare weights 0.
    if (d.ShowOpen()) {
        UseTareFile(doc, d.FileName().toStdString());
    } else {
        UseTareFile(doc, QDir::toNativeSeparators(defaultFile).toStdString());
        if (!QFileInfo::exists(QString::fromStdString(doc.data.tarefile))) {
            try {
                WriteWholeFile(doc.data.tarefile, DefaultTareFileText(ndat), &host_.services().writeLimit);
            } catch (const std::exception&) {
                ReadingFailed(host_.services().dialogs());
                return;
            }
        }
    }

    // The check: every number pair of the file counts; the first ndat fill the table.
    const TareReadResult check = ReadTareFile(doc.data.tarefile);
    if (!check.recognised || !check.regular) {
        // No tare file at all, or no file but a pipe or a device: reported, and the tare file
        // in use stays; without one, Use Tare File is unticked again.
        PutBackTare(doc, std::move(before));
        ui::Report(host_.services().dialogs(), "mnuEditTare", RunError(check.regular ? kNotTareFile : kNotRegularFile));
        if (doc.data.tarefile.empty()) edit_.chkTare->setChecked(false);
        return;
    }
    FillTareTable(doc, check);
    const int count = static_cast<int>(check.rows.size());

    // A file of another stack.
    if (count != ndat) {
        MsgBox(host_.services().dialogs(), count == 51 ? "Tare file is for half-phi data, full-phi data are selected!"
                           : "Tare file is for full-phi data, half-phi data are selected!",
               MsgIcon::Exclamation, MsgButtons::OK, kProgramTitle);
        NoTareFile(doc);
        edit_.chkTare->setChecked(false);  // its handler disables Edit > Tare File
        return;
    }

    // The editor, modal, with this window disabled while it is open.
    {
        frmTare editor(doc, host_.fileDialog(), host_.services(), window_, [this] { edit_.chkTare->setChecked(false); });
        editor.rowsScroll->setMaximum(ndat == 51 ? 35 : 10);
        SysUtil& sys = host_.services().sys;
        const QString name = sys.PathPart(QString::fromStdString(doc.data.tarefile), false);
        editor.labFile->setText("File: " + name.left(std::max<qsizetype>(0, name.size() - 4)));
        for (int i = 0; i < ndat; ++i) editor.SetRow(i, doc.data.taretab[i + 1][1], doc.data.taretab[i + 1][2]);
        DisabledWhileOpen disabled(window_);
        editor.exec();
    }

    // The table read again from the file in use (Save may have named another).
    const TareReadResult again = ReadTareFile(doc.data.tarefile, ndat);
    FillTareTable(doc, again);
    if (again.failed || static_cast<int>(again.rows.size()) < ndat) ReadingFailed(host_.services().dialogs());
}

}  // namespace dunmor
