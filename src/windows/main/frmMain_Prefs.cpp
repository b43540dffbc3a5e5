// File > Preferences of the main window: the preferences dialog, modal.
#include "windows/main/frmMain.h"
#include "windows/shell/frmPref.h"

namespace dunmor {

void frmMain::ShowPreferences()
{
    frmPref dialog(services_, this);
    dialog.exec();
}

}  // namespace dunmor
