#pragma once
// Waiting for a modal window: the test goes on when the window opens, not after a time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace dunmor::test {

// While it exists, runs `inside` once a window of type T opens modal, from within the
// window's own event loop, then closes the window if `inside` left it open. Make it before the
// command that opens the window; the test fails when no such window opened by the end of its
// scope. A modal T that is still open at the safety limit fails the test and is closed, so that
// the test cannot hang on it.
template <typename T>
class WhenModal : public QObject {
public:
    explicit WhenModal(std::function<void(T*)> inside, int safetyLimitMs = 30000) : inside_(std::move(inside))
    {
        qApp->installEventFilter(this);
        limit_.setSingleShot(true);
        connect(&limit_, &QTimer::timeout, this, [this, safetyLimitMs] {
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " handled within " << safetyLimitMs
                          << " ms";
            failed_ = true;
            if (T* open = qobject_cast<T*>(QApplication::activeModalWidget())) open->close();
        });
        limit_.start(safetyLimitMs);
    }
    ~WhenModal() override
    {
        qApp->removeEventFilter(this);
        if (!seen_ && !failed_) ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " opened";
    }
    WhenModal(const WhenModal&) = delete;
    WhenModal& operator=(const WhenModal&) = delete;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (seen_ || event->type() != QEvent::Show) return false;
        T* window = qobject_cast<T*>(object);
        if (!window || !window->isWindow() || !(window->isModal() || window->testAttribute(Qt::WA_ShowModal)))
            return false;
        seen_ = true;
        // Shown by exec(): the window's own event loop runs the rest.
        QTimer::singleShot(0, this, [this, modal = QPointer<T>(window)] {
            limit_.stop();
            if (modal && !failed_) inside_(modal.data());
            if (modal && modal->isVisible()) modal->close();
        });
        return false;
    }

private:
    std::function<void(T*)> inside_;
    QTimer limit_;
    bool seen_ = false;
    bool failed_ = false;
};

}  // namespace dunmor::test
