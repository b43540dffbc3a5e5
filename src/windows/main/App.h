#pragma once
// Program-wide values and the general procedures every window uses.
#include <QString>

#include "platform/Printers.h"  // HavePrinters

class QWidget;

namespace dunmor {

class SettingsStore;
class SysUtil;
class frmMain;

// Set by the main window's load step.
extern QString AppName;         // settings section and short name, "Dunmor"
extern QString AppFullName;     // maker and program, "Pexor Dunmor"
extern QString AppDescription;  // one line for the about box
extern QString DocsPath;        // the user's documents folder, with a trailing separator
extern QString DataPath;        // the data folder, with a trailing separator
extern QString HelpFile;        // the help file beside the program ("" for none)
extern frmMain* MainForm;       // the main window
extern SettingsStore* RegObj;   // the settings store, from the load step to shut-down
extern SysUtil* SysObj;         // the system utilities, to the end of the program

// The program's settings through RegObj (the section is always AppName). Without a store
// ReadSetting gives the default and WriteSetting fails.
QString ReadSetting(const QString& section, const QString& name, const QString& def = QString());
void WriteSetting(const QString& section, const QString& name, const QString& value);
void WriteSetting(const QString& section, const QString& name, float value);
void WriteSetting(const QString& section, const QString& name, bool value);

// Closes every window of the program, one after another (the main window last).
void UnloadAll();
// Selects the whole text of the text box that has the focus.
void SelectText();
// Starts the system information tool, or says that there is none.
void RunSysInfo();
// A help command (HelpViewer::kQuit, HelpViewer::kContents) for the program's help file;
// without a help file, says so.
void DoHelp(QWidget* hwnd, int hcmd, int hdata);
// The new instance's side of the single-instance rule: true when another instance runs on the
// same settings (it was asked to come to the front), and this one should end.
class SingleInstance;
bool FocusPrevInstance(SingleInstance& instance);

}  // namespace dunmor
