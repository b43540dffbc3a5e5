#pragma once
// The main window's menu bar and the analysis chart's popup menu. The window builds them once;
// its UpdateEnabling alone enables and disables the entries.
class QAction;
class QMainWindow;
class QMenu;

namespace dunmor {

struct MainMenus {
    // Builds the bar on `window` and the popup menu owned by it.
    void BuildMenus(QMainWindow* window);

    // Enables or disables a submenu's entry (mnuFileSaveAs, mnuFilePrint, mnuEdit, ...).
    static void SetMenuEnabled(QMenu* menu, bool enabled);
    static bool MenuEnabled(const QMenu* menu);

    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QMenu* mnuFileOpen = nullptr;
    QAction* mnuFileOpenData = nullptr;
    QAction* mnuFileOpenSpline = nullptr;
    QAction* mnuFileOpenParam = nullptr;
    QMenu* mnuFileComp = nullptr;
    QAction* mnuFileCompNW = nullptr;
    QAction* mnuFileCompW = nullptr;
    QAction* mnuFileSave = nullptr;
    QMenu* mnuFileSaveAs = nullptr;
    QAction* mnuFileSaveAsData = nullptr;
    QAction* mnuFileSaveAsSpline = nullptr;
    QAction* mnuFileSaveAsParam = nullptr;
    QAction* mnuFileCopy = nullptr;
    QMenu* mnuFilePrint = nullptr;
    QAction* mnuFilePrintData = nullptr;
    QAction* mnuFilePrintGraph = nullptr;
    QAction* sep11 = nullptr;
    QAction* mnuFilePrefs = nullptr;
    QAction* sep1 = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditData = nullptr;
    QAction* mnuEditTare = nullptr;
    QAction* mnuAnalyze = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpIndex = nullptr;
    QAction* sep3 = nullptr;
    QAction* mnuHelpPX = nullptr;
    QAction* mnuHelpAbout = nullptr;
    // The popup over the analysis graph, never in the bar.
    QMenu* mnuFit = nullptr;
    QAction* mnuFitAdd = nullptr;
    QAction* mnuFitDelete = nullptr;
    QAction* mnuFitCancel = nullptr;
};

}  // namespace dunmor
