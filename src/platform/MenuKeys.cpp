#include "platform/MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace dunmor {

namespace {

// The item of actions (and of the menus below them) whose shortcut is keys; open tells
// whether the menus above can be chosen, and chosen whether the item found can.
QAction* Find(const QList<QAction*>& actions, const QKeySequence& keys, bool open, bool& chosen)
{
    for (QAction* a : actions) {
        const bool can = open && a->isEnabled() && a->isVisible();
        if (!a->isSeparator() && !a->shortcut().isEmpty() && a->shortcut() == keys) {
            chosen = can;
            return a;
        }
        if (QMenu* m = a->menu()) {
            if (QAction* found = Find(m->actions(), keys, can, chosen)) return found;
        }
    }
    return nullptr;
}

}  // namespace

MenuKeys::MenuKeys(QMainWindow* window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
}

MenuKeys::~MenuKeys() { qApp->removeEventFilter(this); }

bool MenuKeys::InWindow(QObject* watched) const
{
    // Only the controls: the window system's window hands its key events on to them.
    auto* w = qobject_cast<QWidget*>(watched);
    return w && w->window() == window_;
}

QAction* MenuKeys::ItemFor(const QKeyEvent& key, bool& chosen) const
{
    const Qt::KeyboardModifiers mods =
        key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
    if (!(mods & (Qt::ControlModifier | Qt::AltModifier))) return nullptr;
    if (key.key() == 0 || key.key() >= Qt::Key_Shift) return nullptr;  // a modifier alone
    const QKeySequence keys(QKeyCombination(mods, static_cast<Qt::Key>(key.key())));
    QMenuBar* bar = window_->menuBar();
    const bool open = window_->isEnabled() && bar->isEnabled();
    for (QAction* a : bar->actions()) {
        if (QKeySequence::mnemonic(a->text()) == keys) {
            chosen = open && a->isEnabled() && a->isVisible();
            return a;
        }
    }
    return Find(bar->actions(), keys, open, chosen);
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    if (!InWindow(watched)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    bool chosen = false;
    QAction* item = ItemFor(*key, chosen);
    if (!item) return false;
    const bool barEntry = window_->menuBar()->actions().contains(item);
    if (type == QEvent::ShortcutOverride) {
        if (!chosen && barEntry) return false;
        // Taken from the controls' and the window's other shortcuts: the key comes back as a
        // key press, below.
        key->accept();
        return true;
    }
    if (!chosen) return false;  // the control's own use of the key
    if (barEntry && item->menu()) window_->menuBar()->setActiveAction(item);
    else item->trigger();
    return true;
}

}  // namespace dunmor
