#include "windows/common/ProgramWide.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include "common/AppInfo.h"
#include "common/RunError.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"

namespace dunmor {

void UnloadAll(QWidget* mainWindow)
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != mainWindow && !w->inherits("QMenu")) windows.append(w);
    for (const QPointer<QWidget>& w : windows)
        if (w) w->close();
    if (mainWindow) mainWindow->close();
}

namespace {

void SelectWhole(QWidget* w)
{
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        box->setSelection(0, static_cast<int>(box->text().size()));
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        text->selectAll();
    }
}

// A box given the focus by a mouse press gets the press right after its focus, and the press
// puts the cursor where it fell. Watching the box from its focus until control returns to the
// event loop catches that press; the whole text is selected again when its button is let go.
// The key presses typed after the click therefore replace the text.
class SelectAfterClick : public QObject {
public:
    explicit SelectAfterClick(QWidget* box) : QObject(box), box_(box)
    {
        target_ = box;
        if (auto* text = qobject_cast<QPlainTextEdit*>(box)) target_ = text->viewport();
        // Watched from the application: a filter put on the box itself while the box's own
        // filters handle its focus would be called in the same round.
        qApp->installEventFilter(this);
        // No press by then: the focus came from the keyboard or from the program.
        QTimer::singleShot(0, this, [this] {
            if (!pressed_) Done();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != target_ && watched != box_) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressed_ = true;
            break;
        case QEvent::MouseButtonRelease:
            if (pressed_ && box_->hasFocus()) SelectWhole(box_);
            Done();
            break;
        case QEvent::FocusOut:
        case QEvent::KeyPress:
            Done();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Done()
    {
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QWidget* box_;
    QWidget* target_ = nullptr;
    bool pressed_ = false;
};

}  // namespace

void SelectText()
{
    QWidget* w = QApplication::focusWidget();
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w)) return;
    SelectWhole(w);
    new SelectAfterClick(w);
}

void RunSysInfo(Services& services)
{
    const QString title = kProgramTitle;
    try {
        if (!services.settings) throw RunError("no settings store");
        SettingsStore* store = services.settings;
        QString path = store->ReadValueAt("HKLM", "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", "REG_SZ");
        if (!path.isEmpty() && QProcess::startDetached(path, {})) return;
        path = store->ReadValueAt("HKLM", "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", "REG_SZ");
        if (!path.isEmpty()) {
            const QString exe = path + "\\MSINFO32.EXE";
            if (QFileInfo(exe).isFile() && QProcess::startDetached(exe, {})) return;
        }
    } catch (const RunError&) {
    }
    MsgBox(services.dialogs(), "System Information Is Unavailable At This Time", MsgIcon::None, MsgButtons::OK, title);
}

void DoHelp(Services& services, QWidget* hwnd, int hcmd, int /*hdata*/)
{
    // A help file that is missing or unreadable gets the same message as none at all.
    if (services.helpFile.isEmpty() || !services.help.Command(hwnd, services.helpFile, hcmd))
        MsgBox(services.dialogs(), "Unable to display Help Contents. There is no Help associated with this project.",
               MsgIcon::Information, MsgButtons::OK, kProgramTitle);
}

bool FocusPrevInstance(SingleInstance& instance)
{
    try {
        return !instance.Claim();
    } catch (const RunError&) {
        return true;  // a failure ends this instance
    }
}

}  // namespace dunmor
