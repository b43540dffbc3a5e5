#pragma once
// The keys of a window's menu bar, taken before any control of the window sees them: the
// shortcut of every menu item (Ctrl+C, Ctrl+E, ...) and the access key of every entry of the
// bar (Alt+F, Alt+A, ...). A text box would otherwise keep Ctrl+C or Ctrl+E for its own
// editing, and a button with the same access key as a menu would share it with the menu.
//
// A key acts only when its item can be chosen: the item and every menu above it enabled and
// visible. A shortcut whose item cannot be chosen reaches the control with the focus as an
// ordinary key (a text box then copies with Ctrl+C); the access key of a disabled bar entry is
// left to the window's other keys.
#include <QObject>

class QAction;
class QKeyEvent;
class QMainWindow;

namespace dunmor {

class MenuKeys : public QObject {
public:
    // Watches the key events of every control of window (the window is the parent).
    explicit MenuKeys(QMainWindow* window);
    ~MenuKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The bar's item that key chooses, or nullptr. chosen tells whether it can be chosen now.
    QAction* ItemFor(const QKeyEvent& key, bool& chosen) const;
    bool InWindow(QObject* watched) const;

    QMainWindow* window_;
};

}  // namespace dunmor
