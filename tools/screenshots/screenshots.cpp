// Writes pictures of every window of the program into a folder, for a look at them: the main
// window's edit and analysis views (with the fit menu, the chooser, the truncation frame and
// the progress frame), the cumulative-curve window on its three axes, the statistics window,
// the print window, the data report and statistics page (PNG and PDF), the preferences
// dialog, the about box, the tare editor and the settings-migration window.
//
// Use (from the build folder; the folder is created when missing):
//     xvfb-run -a -s "-screen 0 1280x1024x24" bin/screenshots /tmp/shots
// or, without a display, QT_QPA_PLATFORM=offscreen bin/screenshots /tmp/shots
// Settings and sample files go to a temporary folder: the user's own are left alone.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "windows/output/frmCumulative.h"
#include "windows/output/frmPrint.h"
#include "windows/output/frmStats.h"
#include "platform/Dialogs.h"
#include "ScriptedFileDialogs.h"
#include "SteppingClock.h"
#include "platform/PagePrinter.h"
#include "platform/PictureBox.h"
#include "platform/Printers.h"
#include "platform/SettingsStore.h"
#include "platform/SysUtil.h"
#include "platform/Twips.h"
#include "platform/DataGrid.h"
#include "Sandbox.h"
#include "windows/common/ProgramWide.h"
#include "windows/main/AnalysisProgress.h"
#include "windows/main/AnalysisView.h"
#include "windows/main/EditView.h"
#include "windows/main/frmMain.h"
#include "windows/shell/frmAbout.h"
#include "windows/shell/frmUpdate.h"

using namespace dunmor;

namespace {

QString g_folder;
int g_written = 0;

void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void Save(QWidget* window, const QString& name)
{
    Settle();
    const QString path = QDir(g_folder).filePath(name + ".png");
    if (window->grab().save(path))
        ++g_written;
    else
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

// Runs `open`, which shows a modal window; the window is pictured and closed once it is up.
void SaveModal(const QString& name, const std::function<void()>& open)
{
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            look.stop();
            Save(w, name);
            w->close();
        }
    });
    look.start(50);
    open();
}

// Qt's PDF printer, its print dialog answered "print to file".
class PdfPrinter : public QtPagePrinter {
public:
    PdfPrinter() { SelectPrinter(PdfPrinterName()); }
    void ShowDialog(const QString&) override { SetDialogResult(true, true, 1); }
};

// The print window now up: pictured, its page printed to a PDF file, then closed.
void SavePrint(ScriptedFileDialogs& files, frmMain& main, const QString& name)
{
    frmPrint* f = main.ExistingPrint();
    if (!f) return;
    Save(f, name + "-print");
    files.QueueAnswer(QDir(g_folder).filePath(name + ".pdf"));
    f->cmdPrint->click();
    f->cmdCancel->click();  // Done
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Pexor");
    QApplication::setApplicationName("Dunmor");
    g_folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(g_folder);

    // A program folder, documents folder and settings of their own.
    test::Sandbox sandbox({"docs/Samples/Results"});
    Services& services = sandbox.services;
    ScriptedFileDialogs& files = sandbox.files;
    services.printerFactory = [] { return std::make_shared<PdfPrinter>(); };

    // The settings-migration window first, while the settings hold only the earlier layout's.
    for (auto [name, value] : {std::pair{"Left", "1200"}, {"Top", "900"}}) {
        SettingsStore s;
        s.SetKeyPath(QString(frmUpdate::kLegacyRoot) + "\\Dunmor\\Main");
        s.SetValueName(name);
        s.PutValue(value);
    }
    QTimer grab;
    QObject::connect(&grab, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* u = qobject_cast<frmUpdate*>(top); u && u->isVisible() && u->cmdOK->isEnabled()) {
                Save(u, "settings-update");
                u->cmdOK->click();
            }
    });
    grab.start(50);
    frmUpdate::RegCheck(services);
    grab.stop();

    {
        frmMain w(services);
        w.Form_Load();
        w.show();
        w.MoveTwips(0, 0, 12000, 9000);
        if (frmAbout* splash = w.aboutRun.window) splash->Unload();

        // The tare editor, on the default tare file of a new half-phi sample.
        w.edit().opHalf->setChecked(true);
        SaveModal("tare-editor", [&] { w.chkTare->setChecked(true); });
        w.chkTare->setChecked(false);

        // The edit view of the two sample files.
        files.QueueAnswer(services.dataPath + "TESTFULL.sdf");
        w.mnuFileOpenData->trigger();
        w.edit().gridData->ClickCell(14, 1);
        Save(&w, "main-edit-full");
        files.QueueAnswer(services.dataPath + "TESTHALF.sdh");
        w.mnuFileOpenData->trigger();
        w.edit().gridData->ClickCell(14, 1);
        Save(&w, "main-edit-half");

        // The analysis view: the data curve, then the fit of the parameter file with the fit
        // menu over the graph.
        w.edit().cmdEok->click();
        Save(&w, "main-analysis");
        files.QueueAnswer(services.dataPath + "TESTHALF.par");
        w.mnuFileOpenParam->trigger();
        w.analysis().cmdPCom->click();
        w.analysis().cmdPSub->click();
        const QPoint at(w.analysis().graphFit->width() / 3, w.analysis().graphFit->height() / 8);
        w.mnuFit->popup(w.analysis().graphFit->mapToGlobal(at));
        Settle();
        QPixmap view = w.grab();
        QPainter p(&view);
        p.drawPixmap(w.mapFromGlobal(w.mnuFit->pos()), w.mnuFit->grab());
        p.end();
        if (view.save(QDir(g_folder).filePath("main-fit-menu.png"))) ++g_written;
        w.mnuFit->close();

        // The chooser, the truncation frame and the progress frame during a search.
        w.analysis().cmdOpt->click();
        Save(&w, "main-chooser");
        w.optimize().cmdPopcan->click();
        w.analysis().cmdTrun->click();
        Save(&w, "main-truncate");
        w.analysis().cmdTrunok->click();
        w.analysis().cmdOpt->click();
        w.optimize().ch[2]->setChecked(true);
        // The clock moves a display interval at every reading, so that the frame shows the
        // values as it does in a long search.
        services.clock.ticks = test::SteppingClock(analysis_view::AnalysisProgress::kShowEveryMs);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &w, [&] {
            if (w.optimize().labPop->text().isEmpty()) return;
            poll.stop();
            Save(&w, "main-progress");
            w.optimize().cmdOptcan->click();
        });
        poll.start(0);
        w.optimize().cmdPopOK->click();
        poll.stop();
        services.clock.ticks = nullptr;
        Settle();
        Save(&w, "main-optimized");

        // The data report, printed.
        w.mnuFilePrintData->trigger();
        SavePrint(files, w, "datareport");
        w.pagePicture->Picture().save(QDir(g_folder).filePath("datareport.png"));

        // The cumulative curve on its three axes, its statistics, and their page.
        w.analysis().cmdCalcret->click();
        w.edit().cmdGraph->click();
        if (frmCumulative* c = w.ExistingCumulative()) {
            c->move(0, 0);
            Save(c, "cumulative-linear");
            c->optLog->click();
            Save(c, "cumulative-log");
            c->optProb->click();
            c->chkStats->click();
            Save(c, "cumulative-probability");
            c->cmdStats->click();
            if (frmStats* s = w.ExistingStats()) {
                Save(s, "statistics");
                s->cmdPrint->click();
                SavePrint(files, w, "statspage");
                s->pagePicture->Picture().save(QDir(g_folder).filePath("statspage.png"));
                s->cmdClose->click();
            }
            c->cmdPrint->click();
            SavePrint(files, w, "cumulative-graph");
            c->cmdClose->click();
        }
        Settle();

        SaveModal("preferences", [&] { w.mnuFilePrefs->trigger(); });
        SaveModal("about", [&] { w.mnuHelpAbout->trigger(); });
        w.close();
    }
    Settle();

    std::printf("%d pictures written to %s\n", g_written, qPrintable(g_folder));
    return g_written > 0 ? 0 : 1;
}
