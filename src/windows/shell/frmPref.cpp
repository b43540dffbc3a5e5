// The preferences dialog.
#include "windows/shell/frmPref.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include "common/RunError.h"
#include "platform/AppSettings.h"
#include "platform/Services.h"
#include "windows/common/Controls.h"
#include "windows/common/Step.h"
#include "platform/FolderList.h"
#include "platform/Sounds.h"
#include "platform/SysUtil.h"
#include "platform/Twips.h"
#include "windows/common/ProgramWide.h"

namespace dunmor {

using namespace ui;

namespace {

constexpr double kWidth = 4260;         // outer size, twips
constexpr double kDesignHeight = 4485;
constexpr double kLoadedHeight = 4965;
constexpr double kButtonTop = 4080;
// The window frame around the client area (borders, caption), twips.
constexpr double kFrameX = 90;
constexpr double kFrameY = 405;

// A stored number on a check box: 1 ticks it, 0 and everything else leave it clear.
void SetCheck(QCheckBox* box, std::optional<bool> tick) { box->setChecked(tick.value_or(false)); }

// True when the name can be a folder name on every system the program runs on.
bool ValidFolderName(const QString& name)
{
    if (name.trimmed().isEmpty()) return false;
    if (name.endsWith(' ') || name.endsWith('.')) return false;  // also "." and ".."
    for (QChar c : name)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) return false;
#ifdef Q_OS_WIN
    const QString base = name.section('.', 0, 0).toUpper();
    static const QStringList reserved = {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4",
                                         "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2",
                                         "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    if (reserved.contains(base)) return false;
#endif
    return true;
}

// A button whose caption wraps onto a second line when it does not fit.
class WrapButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        p.drawControl(QStyle::CE_PushButton, option);
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
    }
};

std::filesystem::path FsPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

}  // namespace

frmPref::frmPref(Services& services, QWidget* owner) : QDialog(owner), services_(services)
{
    setObjectName("frmPref");
    setWindowTitle("Preferences");
    // Fixed single border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFont(WindowFont(8));
    SetHeightTwips(kDesignHeight);

    dataFolderFrame = MakeFrame(this, "Frame1", "Data Folder", 60, 120, 4095, 2355);
    dataDriveLabel = MakeLabel(dataFolderFrame, "Label2", "Data Drive:", 60, 360, 915, 195);
    dataDriveLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Drive1 = new DriveList(dataFolderFrame);
    Drive1->setObjectName("Drive1");
    Place(Drive1, 1080, 300, 2895, 315);
    dataFolderLabel = MakeLabel(dataFolderFrame, "Label1", "Data Folder:", 60, 720, 915, 255);
    dataFolderLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Dir1 = new FolderList(dataFolderFrame);
    Dir1->setObjectName("Dir1");
    Place(Dir1, 1080, 720, 2895, 1440);
    // Like a fresh folder list, it opens on the current folder until the load step moves it.
    Step([&] { Dir1->SetPath(QDir::currentPath()); });
    cmdCreate = new WrapButton("New Folder", dataFolderFrame);
    cmdCreate->setObjectName("cmdCreate");
    cmdCreate->setToolTip("Create new folder in which to save layouts");
    Place(cmdCreate, 180, 1140, 675, 435);

    chkUp = MakeCheck(this, "chkUp", "Check for software update every 30 days", 420, 2580, 3315, 195);
    chkUp->setEnabled(false);

    printingFrame = MakeFrame(this, "Frame2", "Printing ", 180, 2880, 1875, 1095);
    chkFastPrint = MakeCheck(printingFrame, "chkFastPrint", "Fast printing", 300, 300, 1320, 255);
    labPrintSize = new QLabel("Preview size:  ", printingFrame);
    labPrintSize->setObjectName("labPrintSize");
    MoveTw(labPrintSize, 60, 660);
    labPrintSize->adjustSize();
    txtPrevSize = MakeTextBox(printingFrame, "txtPrevSize", 1080, 600, 615, 315);
    txtPrevSize->setAlignment(Qt::AlignCenter);

    scanningFrame = MakeFrame(this, "Frame3", "Scanning", 2280, 2880, 1875, 1095);
    scanningFrame->setEnabled(false);
    chkScanShow = MakeCheck(scanningFrame, "chkScanShow", "Show interface", 300, 480, 1455, 195);
    chkScanShow->setEnabled(false);

    cmdCancel = MakeButton(this, "cmdCancel", "&Cancel", 180, kButtonTop, 915, 315, "Exit without changes");
    cmdOK = MakeButton(this, "cmdOK", "&OK", 3180, kButtonTop, 975, 315, "Commit changes");
    // Neither button answers Enter pressed elsewhere in the dialog.
    for (QPushButton* b : {cmdCreate, cmdCancel, cmdOK}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(Drive1, &DriveList::Change, this, [this] { Drive1_Change(); });
    connect(cmdCreate, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    Form_Load();
}

void frmPref::SetHeightTwips(double height)
{
    setFixedSize(TwipsToPixelsX(kWidth - kFrameX), TwipsToPixelsY(height - kFrameY));
}

void frmPref::Form_Load()
{
    // The drive first (the folder list moves to it), then the data folder itself.
    const QString folder = !services_.dataPath.isEmpty() ? services_.dataPath : services_.sys.ProgramFolder();
    Step([&] { Drive1->SetDrive(folder); });
    Step([&] { Dir1->SetPath(folder); });
    // The loaded size, with the buttons at its foot.
    Step([&] {
        SetHeightTwips(kLoadedHeight);
        cmdCancel->move(cmdCancel->x(), TwipsToPixelsY(kButtonTop));
        cmdOK->move(cmdOK->x(), TwipsToPixelsY(kButtonTop));
    });
    // The stored settings.
    const AppSettings settings(services_);
    Step([&] { txtPrevSize->setText(settings.PrintPreviewSize()); });
    Step([&] { SetCheck(chkUp, settings.UpdateTick()); });
    Step([&] { SetCheck(chkScanShow, settings.ShowScanTick()); });
    Step([&] { SetCheck(chkFastPrint, settings.FastPrintTick()); });
    services_.sounds.Play("RestoreUp", SoundWait::Async, false);
}

void frmPref::Drive1_Change()
{
    // A drive that cannot be read leaves the folder list as it was, without a message.
    Step([&] { Dir1->SetPath(Drive1->CurrentFolderOf(Drive1->Drive())); });
}

void frmPref::cmdCreate_Click()
{
    services_.sounds.Play("SystemQuestion", SoundWait::Async, true);
    const QString parent = Dir1->Path();
    const std::optional<QString> answer =
        InputBox(services_.dialogs(), "Type the name of the new folder to create in <" + parent + ">:", "Create Folder", "");
    if (!answer || answer->isEmpty()) return;
    const QString name = *answer;

    // A folder that cannot be made is named with the reason; the folder list stays as it was.
    auto refuse = [this](const QString& text) { MsgBox(services_.dialogs(), text, MsgIcon::Exclamation); };
    if (!ValidFolderName(name)) {
        refuse("\"" + name + "\" is not a valid folder name.\r\n"
               "A folder name cannot be blank, end in a blank or a dot, or contain any of "
               "\\ / : * ? \" < > |");
        return;
    }
    const QString target = JoinFolder(parent, name);
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        refuse("The folder \"" + name + "\" cannot be created in <" + parent +
               ">: a folder or file of that name exists already.");
        return;
    }
    std::error_code ec;
    const bool made = std::filesystem::create_directory(FsPath(target), ec);
    if (!made || ec) {
        const QString why = ec ? QString::fromLocal8Bit(ec.message()) : QString(kPermissionDenied);
        refuse("The folder \"" + name + "\" could not be created in <" + parent + ">:\r\n" + why);
        return;
    }
    try {
        Dir1->SetPath(target);
    } catch (const RunError&) {
        Dir1->Refresh();
    }
}

void frmPref::cmdOK_Click()
{
    // The chosen folder, ending in exactly one separator (a root already has one).
    Step([&] {
        if (Dir1->Path().isEmpty()) return;
        const QString chosen = WithSeparator(Dir1->Path());
        if (chosen != services_.dataPath) {
            services_.dataPath = chosen;
            AppSettings(services_).SetDataPath(services_.dataPath);
        }
    });
    AppSettings settings(services_);
    Step([&] { settings.SetUpdateTick(chkUp->isChecked()); });
    Step([&] { settings.SetFastPrintTick(chkFastPrint->isChecked()); });
    Step([&] { settings.SetPrintPreviewSize(txtPrevSize->text()); });
    accept();
}

void frmPref::cmdCancel_Click() { reject(); }

void frmPref::done(int result)
{
    if (!unloaded_) {
        unloaded_ = true;
        services_.sounds.Play("RestoreDown", SoundWait::Sync, true);
    }
    QDialog::done(result);
}

}  // namespace dunmor
