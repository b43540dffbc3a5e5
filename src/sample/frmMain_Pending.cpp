// Parts of the main window that belong to views and windows still to come. Each does what
// the controls of the shell allow now; the view or window that comes later fills it in.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "sample/frmMain.h"

namespace dunmor {

QWidget* frmMain::ShowSplash() { return nullptr; }

void frmMain::ShowAbout() {}

void frmMain::ShowPreferences() {}

}  // namespace dunmor
