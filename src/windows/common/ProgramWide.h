#pragma once
// Program-wide names and the general procedures every window uses: closing all windows,
// selecting a box's text, system information, help and the single-instance rule.
#include <QString>

#include "common/AppInfo.h"

class QWidget;

namespace dunmor {

class Services;

inline const QString AppName = kAppName;          // settings section and short name, "Dunmor"
inline const QString AppFullName = kAppFullName;  // maker and program, "Pexor Dunmor"
// One line for the about box.
inline const QString AppDescription = "Dunmor: Calculates Dunmor and LogNormal parameter for particle size distributions.";

// Closes every window of the program, one after another (the main window last).
void UnloadAll(QWidget* mainWindow);
// Selects the whole text of the text box that has the focus.
void SelectText();
// Starts the system information tool, or says that there is none.
void RunSysInfo(Services& services);
// A help command (HelpViewer::kQuit, HelpViewer::kContents) for the program's help file;
// without a help file, says so.
void DoHelp(Services& services, QWidget* hwnd, int hcmd, int hdata);
// The new instance's side of the single-instance rule: true when another instance runs on the
// same settings (it was asked to come to the front), and this one should end.
class SingleInstance;
bool FocusPrevInstance(SingleInstance& instance);

}  // namespace dunmor
