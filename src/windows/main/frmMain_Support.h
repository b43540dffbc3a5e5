#pragma once
// Small helpers shared by the files of the main window: colours and the event filters that
// hand key presses and mouse moves of a control to its handler or select a box's text when it
// gets the focus. Places in twips and the named controls are the windows' shared ones
// (windows/common/Controls.h).
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPalette>
#include <QWidget>
#include <QString>
#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include "common/ErrorReport.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "windows/common/Controls.h"
#include "windows/common/ProgramWide.h"
#include "windows/common/Step.h"

namespace dunmor::ui {

// The most characters that the title and sample boxes hold; a longer text is refused whole.
inline constexpr int kTextBoxLimit = 32767;


// A handler's failure report: name + " error:", the line breaks and the description,
// information icon, program title.
inline void Report(Dialogs& dialogs, const char* name, const std::exception& e, int lineBreaks = 1)
{
    ShowError(dialogs, name, e.what(), lineBreaks);
}

// Back and fore colour of a control; with boxes, also of the text boxes it holds. A disabled
// control's text is drawn halfway between the two, so that it reads as disabled on any back
// colour. Buttons fill their own background with the back colour too (check boxes, options).
inline void SetColours(QWidget* w, const QColor& back, const QColor& fore, bool boxes = false)
{
    const QColor dim((back.red() + fore.red()) / 2, (back.green() + fore.green()) / 2,
                     (back.blue() + fore.blue()) / 2);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, fore);
    p.setColor(QPalette::Disabled, QPalette::WindowText, dim);
    if (boxes) {
        p.setColor(QPalette::Base, back);
        p.setColor(QPalette::Text, fore);
        p.setColor(QPalette::Disabled, QPalette::Text, dim);
    }
    w->setPalette(p);
    w->setBackgroundRole(QPalette::Window);
    w->setAutoFillBackground(true);
}

// Hands the key presses of a text box to its KeyPress handler with the character code (13 for
// Enter); a code set to 0 by the handler is consumed. Movement and editing keys reach the box
// unchanged.
class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QObject* parent, std::function<void(int&)> handler)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        int code = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) code = 13;
        else if (key->text().size() == 1) code = key->text().at(0).unicode();
        if (code == 0) return false;
        handler_(code);
        return code == 0;
    }

private:
    std::function<void(int&)> handler_;
};

// Runs a handler on every mouse move over the watched widget.
class MouseMoveFilter : public QObject {
public:
    MouseMoveFilter(QObject* parent, std::function<void()> handler)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove) handler_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

// A text box that selects its whole text when it gets the focus.
class SelectOnFocus : public QObject {
public:
    explicit SelectOnFocus(QWidget* box) : QObject(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) SelectText();
        return QObject::eventFilter(watched, event);
    }
};

// The hourglass while it lives; the default pointer again however the work ends.
class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

}  // namespace dunmor::ui
