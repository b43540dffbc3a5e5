#pragma once
// The settings migration window: moves the settings of the earlier layout (below the legacy
// root of the current user's tree) into the program's key "Software\Pexor\<AppName>", removes
// the old keys, moves the data folder into the documents folder, and shows a running log that
// it also writes to "Update.log" beside the program.
#include <QDateTime>
#include <QDialog>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class QEventLoop;
class QPlainTextEdit;
class QPushButton;

namespace dunmor {

class Services;
class SettingsStore;
class SysUtil;

class frmUpdate : public QDialog {
    Q_OBJECT
public:
    // The per-user key under which earlier versions kept their settings.
    static constexpr const char* kLegacyRoot = "Software\\Program Settings";

    // Decides whether the settings are still in the earlier layout and, if so, migrates them.
    // Returns when the window is gone. The migration takes its pauses, clock and version
    // from the services.
    static void RegCheck(Services& services);

    // The services outlive the window.
    explicit frmUpdate(Services& services);
    ~frmUpdate() override;

    // The migration from OldKey; returns after OK was pressed.
    void RegUpdate();
    void cmdOK_Click();

    QString OldKey;  // the key holding the old settings, below the current user's tree
    // The log as written so far, lines ending in "\r\n".
    QString LogText() const { return log_; }

    QPlainTextEdit* txtUpdate = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Esc does not close the window

private:
    // Appends to the log, shows its end, lets the window repaint and pauses.
    void Add(const QString& text);
    void Pause(int ms);
    QString DateLine() const;  // "   Date: mm-dd-yyyy   Time:hh:mm:ss"
    // The steps of RegUpdate. CopyKeys tells what stays behind in the old key: sub-keys that
    // keep something that was not copied, and whether values of the old key itself were not.
    struct Copied {
        QSet<QString> notCopied;
        bool ownNotCopied = false;
    };
    Copied CopyKeys();
    bool CopyValues(const QString& from, const QStringList& values, int m);  // true when one failed
    void RemoveOldKeys(const Copied& copied);
    void UpdateDataPath();
    void WriteLog();
    SettingsStore& Reg();
    SysUtil& Sys();
    // OK is enabled once the migration has finished.
    void UpdateControls();

    Services& services_;
    std::unique_ptr<SettingsStore> ownStore_;
    QString log_;
    QEventLoop* wait_ = nullptr;  // the wait for OK at the end
    bool finished_ = false;
};

}  // namespace dunmor
