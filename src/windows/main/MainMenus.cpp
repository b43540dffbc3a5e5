// The main window's menu bar and popup menu: entries, names and shortcuts.
#include "windows/main/MainMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace dunmor {

// Entries are added in the order they appear on screen. Each entry's object name is its field's
// name, and every field stays null until this runs, so the window builds the menus before it
// connects any handler to them.
void MainMenus::BuildMenus(QMainWindow* window)
{
    // An empty key sequence, the default, adds the entry with no shortcut.
    auto item = [](QMenu* menu, const char* name, const QString& caption, const QKeySequence& keys = {}) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        if (!keys.isEmpty()) a->setShortcut(keys);
        return a;
    };
    // A submenu is reached through its menuAction, the entry it has in the parent menu. Naming
    // that entry the same as the menu means a search by name finds either one.
    auto sub = [](QMenu* menu, const char* name, const QString& caption) {
        QMenu* m = menu->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* a = menu->addSeparator();
        a->setObjectName(name);
        return a;
    };
    // Same as sub, but the menu is added to the window's bar rather than to another menu.
    auto top = [window](const char* name, const QString& caption) {
        QMenu* m = window->menuBar()->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };
    window->menuBar()->setObjectName("menuBar");

    mnuFile = top("mnuFile", "&File");
    mnuFileNew = item(mnuFile, "mnuFileNew", "&New", QKeySequence("Ctrl+N"));
    mnuFileOpen = sub(mnuFile, "mnuFileOpen", "&Open");
    mnuFileOpenData = item(mnuFileOpen, "mnuFileOpenData", "&Data...");
    mnuFileOpenSpline = item(mnuFileOpen, "mnuFileOpenSpline", "&Spline...");
    mnuFileOpenParam = item(mnuFileOpen, "mnuFileOpenParam", "&Parameters...");
    mnuFileComp = sub(mnuFile, "mnuFileComp", "&Create Composite");
    mnuFileCompNW = item(mnuFileComp, "mnuFileCompNW", "&Non Weighted");
    mnuFileCompW = item(mnuFileComp, "mnuFileCompW", "&Weighted");
    mnuFileSave = item(mnuFile, "mnuFileSave", "&Save", QKeySequence("Ctrl+S"));
    mnuFileSaveAs = sub(mnuFile, "mnuFileSaveAs", "Save &As");
    mnuFileSaveAsData = item(mnuFileSaveAs, "mnuFileSaveAsData", "&Data...");
    mnuFileSaveAsSpline = item(mnuFileSaveAs, "mnuFileSaveAsSpline", "&Spline...");
    mnuFileSaveAsParam = item(mnuFileSaveAs, "mnuFileSaveAsParam", "&Parameters...");
    mnuFileCopy = item(mnuFile, "mnuFileCopy", "Copy", QKeySequence("Ctrl+C"));
    mnuFilePrint = sub(mnuFile, "mnuFilePrint", "&Print");
    mnuFilePrintData = item(mnuFilePrint, "mnuFilePrintData", "Print &Data...");
    mnuFilePrintGraph = item(mnuFilePrint, "mnuFilePrintGraph", "Print &Graph...");
    // Separators are kept as named fields, just like the entries.
    sep11 = separator(mnuFile, "sep11");
    mnuFilePrefs = item(mnuFile, "mnuFilePrefs", "Pre&ferences...");
    sep1 = separator(mnuFile, "sep1");
    mnuExit = item(mnuFile, "mnuExit", "&Exit", QKeySequence("Ctrl+E"));

    mnuEdit = top("mnuEdit", "&Edit");
    mnuEditData = item(mnuEdit, "mnuEditData", "&Data");
    mnuEditTare = item(mnuEdit, "mnuEditTare", "&Tare File");

    // A command of its own in the bar.
    mnuAnalyze = window->menuBar()->addAction("&Analyze");
    // This entry sits directly on the bar with no dropdown, so clicking it in the bar fires
    // triggered.
    mnuAnalyze->setObjectName("mnuAnalyze");

    mnuHelp = top("mnuHelp", "&Help");
    mnuHelpIndex = item(mnuHelp, "mnuHelpIndex", "&Contents");
    sep3 = separator(mnuHelp, "sep3");
    mnuHelpPX = item(mnuHelp, "mnuHelpPX", "Send Email to &Pexor");
    mnuHelpAbout = item(mnuHelp, "mnuHelpAbout", "&About");

    // The popup has the window as its parent, so the window owns it and deletes it. It is never
    // added to the bar.
    mnuFit = new QMenu("&Fit", window);
    mnuFit->setObjectName("mnuFit");
    mnuFit->menuAction()->setObjectName("mnuFit");
    mnuFitAdd = item(mnuFit, "mnuFitAdd", "&Add Subpopulation");
    mnuFitDelete = item(mnuFit, "mnuFitDelete", "&Delete Subpopulation");
    mnuFitCancel = item(mnuFit, "mnuFitCancel", "&Cancel");  // only closes the popup
}

// These act on the entry in the parent, not on the QMenu itself. A disabled entry greys out and
// its submenu will not open. MenuEnabled reads back the same flag that SetMenuEnabled writes.
void MainMenus::SetMenuEnabled(QMenu* menu, bool enabled) { menu->menuAction()->setEnabled(enabled); }
bool MainMenus::MenuEnabled(const QMenu* menu) { return menu->menuAction()->isEnabled(); }

}  // namespace dunmor
