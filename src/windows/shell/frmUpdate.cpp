// The settings migration window.
#include "windows/shell/frmUpdate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStringEncoder>
#include <QThread>

#include "common/AppInfo.h"
#include "common/RunError.h"
#include "platform/AppSettings.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "platform/SysUtil.h"
#include "platform/ScreenArea.h"
#include "platform/Twips.h"
#include "platform/Services.h"
#include "windows/common/Controls.h"
#include "windows/common/Step.h"
#include "windows/common/ProgramWide.h"

namespace dunmor {

using namespace ui;

namespace {

const QString kNL = QStringLiteral("\r\n");

// A count as the log writes it: the sign position is a blank for zero and above.
QString Count(int n) { return n >= 0 ? " " + QString::number(n) : QString::number(n); }

// The placement values of the earlier layout take the main window's names.
QString NewName(const QString& name)
{
    using Place = AppSettings::Place;
    if (name == "Left") return AppSettings::Name(Place::Left);
    if (name == "Top") return AppSettings::Name(Place::Top);
    if (name == "Width") return AppSettings::Name(Place::Width);
    if (name == "Height") return AppSettings::Name(Place::Height);
    return name;
}

QString Description(const std::exception& e)
{
    if (auto* r = dynamic_cast<const RunError*>(&e)) return QString::fromStdString(r->Description());
    return QString::fromLocal8Bit(e.what());
}


}  // namespace

frmUpdate::frmUpdate(Services& services) : QDialog(nullptr), services_(services)
{
    setObjectName("frmUpdate");
    // A tool window without a close box, not in the task bar: it cannot be closed until the end.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(WindowFont(8));
    setFixedSize(TwipsToPixelsX(9930), TwipsToPixelsY(2445));
    setCursor(Qt::WaitCursor);

    txtUpdate = new QPlainTextEdit(this);
    txtUpdate->setObjectName("txtUpdate");
    txtUpdate->setReadOnly(true);
    txtUpdate->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtUpdate->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtUpdate->setCursor(Qt::WaitCursor);
    txtUpdate->viewport()->setCursor(Qt::WaitCursor);
    Place(txtUpdate, 60, 60, 9795, 1935);

    cmdOK = MakeButton(this, "cmdOK", "&OK", 4320, 2100, 1275, 255);
    UpdateControls();
    cmdOK->setAutoDefault(true);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

frmUpdate::~frmUpdate() = default;

void frmUpdate::UpdateControls() { cmdOK->setEnabled(finished_); }

SettingsStore& frmUpdate::Reg()
{
    if (services_.settings) return *services_.settings;
    if (!ownStore_) ownStore_ = services_.NewSettingsStore();
    return *ownStore_;
}

SysUtil& frmUpdate::Sys()
{
    return services_.sys;
}

void frmUpdate::RegCheck(Services& services)
{
    frmUpdate window(services);  // unloaded when the check ends, however it ends
    try {
        SettingsStore& reg = window.Reg();
        reg.SetRoot(SettingsStore::kCurrentUser);
        reg.SetValueType(SettingsStore::kText);
        QStringList names;

        // The settings are in the current layout already.
        reg.SetKeyPath("Software\\Pexor");
        int n = reg.ListKeys(names);
        for (int i = 1; i <= n; ++i)
            if (names[i] == AppName) return;

        const QString legacy = kLegacyRoot;
        reg.SetKeyPath(legacy);
        n = reg.ListKeys(names);
        for (int i = 1; i <= n; ++i)
            if (names[i] == AppName || names[i] == "Pexor " + AppName) {
                window.OldKey = legacy + "\\" + names[i];
                break;
            }
        if (window.OldKey.isEmpty()) {
            reg.SetKeyPath(legacy + "\\Pexor");
            n = reg.ListKeys(names);
            for (int i = 1; i <= n; ++i)
                if (names[i] == AppName) {
                    window.OldKey = legacy + "\\Pexor\\" + AppName;
                    break;
                }
        }
        if (window.OldKey.isEmpty()) return;

        MsgBox(services.dialogs(), "Settings for Pexor " + AppName + " will now be updated", MsgIcon::Information);
        window.RegUpdate();
    } catch (const RunError&) {
    }
}

void frmUpdate::Pause(int ms)
{
    services_.Pause(ms);
}

void frmUpdate::Add(const QString& text)
{
    log_ += text;
    QTextCursor end = txtUpdate->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(QString(text).replace(kNL, "\n"));
    txtUpdate->setTextCursor(end);
    txtUpdate->ensureCursorVisible();
    txtUpdate->verticalScrollBar()->setValue(txtUpdate->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    Pause(25);
}

QString frmUpdate::DateLine() const
{
    const QDateTime now = services_.Now();
    return "   Date: " + now.toString("MM-dd-yyyy") + "   Time:" + now.toString("HH:mm:ss");
}

void frmUpdate::RegUpdate()
{
    const QString U = AppName.toUpper();
    const QString V = QString::number(services_.versionMajor) + "." + QStringLiteral("%1").arg(services_.versionMinor, 2, 10, QChar('0'));
    const QString R = QStringLiteral("%1").arg(services_.versionRevision, 4, 10, QChar('0'));
    SettingsStore& reg = Reg();

    // Caption, header, and the window centred on the screen.
    setWindowTitle(U + " " + V + " : Settings Update");
    Add(kNL + "Beginning update of " + U + " settings" + kNL + "   " + U + " Version: " + V + "." + R + kNL +
        DateLine() + kNL + "   Found registry settings in: '" + OldKey + "'" + kNL);
    Step([&] {
        // On a screen too small for the window the log gives up the room; the button stays
        // in the middle.
        const QSize cut = CentreOver(this, nullptr);
        txtUpdate->resize(txtUpdate->size() - cut);
        cmdOK->move(cmdOK->pos() - QPoint(cut.width() / 2, cut.height()));
    });
    show();
    QCoreApplication::processEvents();
    Step([&] {
        reg.SetRoot(SettingsStore::kCurrentUser);
        reg.SetValueType(SettingsStore::kText);
    });

    const Copied copied = CopyKeys();
    RemoveOldKeys(copied);
    UpdateDataPath();

    Add(kNL + "Completed update of " + U + " settings" + kNL + DateLine() + kNL);
    Add(kNL + "Press the 'OK' button to continue with " + U);
    WriteLog();

    // The window stays until OK.
    finished_ = true;
    UpdateControls();
    unsetCursor();
    txtUpdate->unsetCursor();
    txtUpdate->viewport()->unsetCursor();
    if (isVisible()) {
        QEventLoop wait;
        wait_ = &wait;
        wait.exec();
        wait_ = nullptr;
    }
}

bool frmUpdate::CopyValues(const QString& from, const QStringList& values, int m)
{
    SettingsStore& reg = Reg();
    const QString newKey = "Software\\Pexor\\" + AppName;
    bool failed = false;
    for (int j = 1; j <= m; ++j) {
        const QString name = NewName(values.value(j));
        try {
            reg.SetKeyPath(from);
            reg.SetValueName(values.value(j));
            const QString value = reg.GetValue();
            reg.SetKeyPath(newKey);
            reg.SetValueName(name);
            reg.PutValue(value);
            Add("   '" + name + "' copied" + kNL);
        } catch (const std::exception& e) {
            failed = true;
            Add("   '" + name + "' copy error" + kNL + "      " + Description(e) + kNL);
        }
    }
    return failed;
}

frmUpdate::Copied frmUpdate::CopyKeys()
{
    // The values of each sub-key (or of the old key itself when it has none) go into the
    // program's key.
    SettingsStore& reg = Reg();
    Copied copied;
    Add(kNL + "Beginning registry key copy" + kNL);
    QStringList keys;
    int n = 0;
    Step([&] {
        reg.SetKeyPath(OldKey);
        n = reg.ListKeys(keys);
    });
    Add("   Found: " + Count(n) + " registry keys" + kNL);
    if (n > 0) {
        for (int i = 1; i <= n; ++i) {
            const QString K = keys.value(i);
            const QString from = OldKey + "\\" + K;
            QStringList values, below;
            int m = 0;
            Step([&] {
                reg.SetKeyPath(from);
                m = reg.ListValues(values);
            });
            Add("   Beginning to copy registry values from key " + K + "'" + kNL + "   Found: " + Count(m) +
                " registry values in key " + K + kNL);
            if (CopyValues(from, values, m)) copied.notCopied.insert(K);
            // Keys below a sub-key are not copied: the sub-key stays with them.
            Step([&] {
                reg.SetKeyPath(from);
                if (reg.ListKeys(below) > 0) copied.notCopied.insert(K);
            });
        }
        Step([&] {
            QStringList own;
            reg.SetKeyPath(OldKey);
            if (reg.ListValues(own) > 0) copied.ownNotCopied = true;
        });
    } else {
        QStringList values;
        int m = 0;
        Step([&] {
            reg.SetKeyPath(OldKey);
            m = reg.ListValues(values);
        });
        Add("   Beginning to copy registry values" + kNL + "   Found: " + Count(m) + " registry values" + kNL);
        copied.ownNotCopied = CopyValues(OldKey, values, m);
    }
    Add("Completed registry key copy" + kNL);
    return copied;
}

void frmUpdate::RemoveOldKeys(const Copied& copied)
{
    // A key that still holds something not copied is kept, and so is the old key above it:
    // deleting them would lose those settings.
    SettingsStore& reg = Reg();
    Add(kNL + "Beginning old registry key removal" + kNL);
    const QString legacy = kLegacyRoot;
    bool hadPexor = false;
    Step([&] {
        QStringList rootKeys;
        reg.SetKeyPath(legacy);
        const int c = reg.ListKeys(rootKeys);
        for (int i = 1; i <= c; ++i)
            if (rootKeys[i] == "Pexor") hadPexor = true;
    });
    QStringList keys;
    int n = 0;
    Step([&] {
        reg.SetKeyPath(OldKey);
        n = reg.ListKeys(keys);
    });
    bool keptBelow = false;
    for (int i = 1; i <= n; ++i) {
        const QString K = keys.value(i);
        if (copied.notCopied.contains(K)) {
            keptBelow = true;
            Add("   '" + K + "' kept: it holds settings that were not copied" + kNL);
            continue;
        }
        try {
            reg.SetKeyPath(OldKey + "\\" + K);
            reg.DeleteKey();
            Add("   '" + K + "' removed" + kNL);
        } catch (const std::exception& e) {
            Add("   '" + K + "' remove error" + kNL + "      " + Description(e) + kNL);
        }
    }
    if (keptBelow) {
        Add("   '" + OldKey + "' kept: it holds a key that was kept" + kNL);
    } else if (copied.ownNotCopied) {
        Add("   '" + OldKey + "' kept: it holds values that were not copied" + kNL);
    } else {
        try {
            reg.SetKeyPath(OldKey);
            reg.DeleteKey();
            Add("   '" + OldKey + "' removed" + kNL);
        } catch (const std::exception& e) {
            Add("   '" + OldKey + "' remove error" + kNL + "      " + Description(e) + kNL);
        }
    }
    // The maker's old key goes once nothing is left in it (another program's settings keep it).
    Step([&] {
        if (!hadPexor) return;
        QStringList below, values;
        reg.SetKeyPath(legacy + "\\Pexor");
        if (reg.ListKeys(below) > 0 || reg.ListValues(values) > 0) return;
        try {
            reg.DeleteKey();
            Add("   Old Pexor key removed" + kNL);
        } catch (const std::exception& e) {
            Add("   Old Pexor key remove error" + kNL + "      " + Description(e) + kNL);
        }
    });
    Add("Completed old registry key removal" + kNL);
}

void frmUpdate::UpdateDataPath()
{
    // The data folder moves into the documents folder.
    SettingsStore& reg = Reg();
    const QString U = AppName.toUpper();
    const QString sep = QDir::separator();
    Add(kNL + "Beginning data path update" + kNL);
    Pause(1000);
    Step([&] {
        const QString D = Sys().SpecialFolder(SysUtil::kDocumentsFolder);
        if (D.isEmpty()) {
            Add("   'Documents folder' does not exist; data path not updated" + kNL);
            return;
        }
        const QString maker = D + "Pexor" + sep;
        const QString N = maker + AppName + sep;
        Step([&] { services_.dataPath = AppSettings(reg).DataPath(); });
        if (services_.dataPath.isEmpty()) {
            Add("   Data path for " + U + " not found; data path not updated" + kNL);
            return;
        }
        if (services_.dataPath == N || Sys().PathExists("", N)) {
            Add("   Data path for " + U + " already updated" + kNL);
            return;
        }
        const QString old = services_.dataPath;
        QString why;
        bool moved = false;
        Step([&] {
            // The old folder cannot move into a folder of its own (the documents folder itself
            // was the data folder): nothing is made or moved.
            if (PathWithin(N, old)) {
                why = "The new data folder lies inside the old one";
                return;
            }
            const bool madeMaker = !Sys().PathExists("", maker) && QDir().mkpath(maker);
            // Only a trailing separator is taken off: the folder's own name stays whole.
            QString source = old;
            if (source.endsWith('\\') || source.endsWith('/')) source.chop(1);
            moved = Sys().MoveFolder(this, source, N.left(N.size() - 1), &why);
            if (!moved && madeMaker) QDir().rmdir(maker);  // an empty maker folder is not left behind
        });
        if (moved) {
            Add("   Moved '" + old + "' to '" + N + "'" + kNL);
            services_.dataPath = N;
            Step([&] { AppSettings(reg).SetDataPath(N); });
        } else {
            Add("   Failed move of '" + old + "' to '" + N + "'" + kNL + "      " + why + kNL);
        }
        Add("Completed data path update" + kNL);
    });
}

void frmUpdate::WriteLog()
{
    // The log beside the program; when it cannot be written it stays on the screen only.
    Step([&] {
        QFile file(services_.sys.ProgramFolder() + QDir::separator() + "Update.log");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        QStringEncoder encode(QStringConverter::System);
        const QByteArray bytes = encode(log_ + kNL);
        file.write(bytes);
        file.close();
    });
}

void frmUpdate::cmdOK_Click()
{
    hide();
    if (wait_) wait_->quit();
}

void frmUpdate::closeEvent(QCloseEvent* event)
{
    // No closing while the migration runs; at the end closing is the same as OK.
    event->ignore();
    if (finished_) cmdOK_Click();
}

void frmUpdate::reject() {}

}  // namespace dunmor
