// File > Preferences of the main window: the preferences dialog, modal.
#include "sample/frmMain.h"
#include "shell/frmPref.h"

namespace dunmor {

void frmMain::ShowPreferences()
{
    frmPref dialog(this);
    dialog.exec();
}

}  // namespace dunmor
