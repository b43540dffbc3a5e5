#pragma once
// The program's outside services in one object: made once by the program and handed to the
// main window, which hands it on to the windows it opens. Tests build one with scripted twins,
// fixed answers and temporary folders in place of the real ones.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Dialogs.h"
#include "platform/FileDialog.h"
#include "platform/HelpViewer.h"
#include "common/SafeFile.h"
#include "platform/PagePrinter.h"
#include "platform/SettingsStore.h"
#include "platform/ShellRequests.h"
#include "platform/Sounds.h"
#include "platform/SysUtil.h"

namespace dunmor {

class Services {
public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Message and input boxes, file dialogs and shell requests: the real ones unless a twin was
    // handed in (nullptr returns to the real one). The caller keeps the twin alive.
    Dialogs& dialogs() const { return *dialogs_; }
    void SetDialogs(Dialogs* dialogs)
    {
        dialogs_->SetBeforeShowing({});
        dialogs_ = dialogs ? dialogs : &realDialogs_;
        dialogs_->SetBeforeShowing(beforeBoxes_);
    }
    // Run before every message or input box, whichever dialogs serve (see Dialogs).
    void SetBeforeBoxes(std::function<void()> hook)
    {
        beforeBoxes_ = std::move(hook);
        dialogs_->SetBeforeShowing(beforeBoxes_);
    }
    FileDialogService& fileDialogs() const { return *fileDialogs_; }
    void SetFileDialogs(FileDialogService* service) { fileDialogs_ = service ? service : &realFileDialogs_; }
    ShellRequests& shell() const { return *shell_; }
    void SetShell(ShellRequests* requests) { shell_ = requests ? requests : &realShell_; }

    SysUtil sys;
    Sounds sounds;
    HelpViewer help;

    // A page printer for one print job: the system's, unless a factory is set.
    std::function<std::shared_ptr<PagePrinter>()> printerFactory;
    std::shared_ptr<PagePrinter> NewPrinter();
    // The disk's room for the files the program writes: while off, the disk's own; tests turn
    // it on to show how a full or failing disk is met. Printers made here write through it.
    WriteLimit writeLimit;
    // Whether the machine has a printer: the system's answer, unless one is fixed.
    std::optional<bool> printersPresent;
    bool HavePrinters() const;

    // The program's settings store, from the main window's load step to its shut-down.
    // Without one ReadSetting gives the default and WriteSetting fails. The first setting in a
    // run that the store cannot keep is told to the user; the caller still sees the failure.
    SettingsStore* settings = nullptr;
    QString ReadSetting(const QString& section, const QString& name, const QString& def = QString()) const;
    void WriteSetting(const QString& section, const QString& name, const QString& value);
    void WriteSetting(const QString& section, const QString& name, float value);
    void WriteSetting(const QString& section, const QString& name, bool value);
    // A new store; what it writes reaches the listeners below, as the program's own store does.
    std::unique_ptr<SettingsStore> NewSettingsStore();
    // For tests: told of every setting written and every raw change (see SettingsStore).
    void SetSettingsWriteListener(SettingsStore::WriteListener listener) { settingsWritten_ = std::move(listener); }
    void SetSettingsRawChangeListener(SettingsStore::RawChangeListener listener) { settingsRawChange_ = std::move(listener); }

    // Date, time and waiting; each is the system's unless set.
    struct Clock {
        std::function<QDate()> today;
        std::function<QDateTime()> now;
        std::function<void(int ms)> pause;  // the pauses of the update window's running log
        std::function<void(int ms)> wait;   // the about box's waits (in the event loop unless set)
        bool realTimers = true;             // false: the about box's timer is ticked by hand
        std::function<qint64()> ticks;      // milliseconds on a steady clock (display pacing)
    } clock;
    QDate Today() const { return clock.today ? clock.today() : QDate::currentDate(); }
    QDateTime Now() const { return clock.now ? clock.now() : QDateTime::currentDateTime(); }
    void Pause(int ms) const;
    // Milliseconds from a fixed start that never goes back: what paces the search's display.
    qint64 Ticks() const;

    // The program's version.
    int versionMajor;
    int versionMinor;
    int versionRevision;

    // Folders with a trailing separator, and the help file beside the program ("" for none);
    // the main window's load step settles them.
    QString docsPath;
    QString dataPath;
    QString helpFile;

private:
    void StoreSetting(const std::function<void(SettingsStore&)>& write);

    bool toldUnsaved_ = false;
    SettingsStore::WriteListener settingsWritten_;
    SettingsStore::RawChangeListener settingsRawChange_;
    Dialogs realDialogs_;
    FileDialogService realFileDialogs_;
    ShellRequests realShell_;
    Dialogs* dialogs_ = &realDialogs_;
    std::function<void()> beforeBoxes_;
    FileDialogService* fileDialogs_ = &realFileDialogs_;
    ShellRequests* shell_ = &realShell_;
};

}  // namespace dunmor
