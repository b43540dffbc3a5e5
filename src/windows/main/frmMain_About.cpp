// The main window's side of the about box: the start-up splash, Help > About and
// Help > Send Email to Pexor.
#include <QAction>
#include <QPointer>

#include "common/AppInfo.h"
#include "windows/main/frmMain.h"
#include "windows/shell/frmAbout.h"

namespace dunmor {

void frmMain::BuildAbout()
{
    connect(mnuHelpPX, &QAction::triggered, this, AsCommand(*this, [this] { mnuHelpPX_Click(); }));
}

QWidget* frmMain::ShowSplash()
{
    // The load step starts the run: the about window's first showing is the splash.
    aboutRun = AboutRun{};
    auto* splash = new frmAbout(services_, aboutRun, this);
    splash->show();
    return splash;
}

void frmMain::ShowAbout()
{
    // While the splash is still up it gives way at once (without the reminder) to the full box.
    if (frmAbout* splash = aboutRun.window) splash->Unload();
    QPointer<frmAbout> about = new frmAbout(services_, aboutRun, this);
    about->exec();
}

void frmMain::mnuHelpPX_Click() { SupportEmail(services_, aboutRun, this, kProgramTitle); }

}  // namespace dunmor
