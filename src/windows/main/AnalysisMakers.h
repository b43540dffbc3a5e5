#pragma once
// The analysis view's own controls: its buttons run a handler of the view, and its frames are
// boxes with the caption in the top edge; labels come from the shared factory.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <functional>

#include "windows/common/Controls.h"
#include "windows/main/frmMain_Support.h"

namespace dunmor::analysis_view {

using namespace ui;

// A button whose clicks run `handler` while `context` lives.
inline QPushButton* MakeButton(QObject* context, QWidget* parent, const char* name, const QString& caption,
                               const char* tip, QRect place, std::function<void()> handler)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    if (tip) b->setToolTip(tip);
    QObject::connect(b, &QPushButton::clicked, context, [handler = std::move(handler)] { handler(); });
    return b;
}

// A boxed frame with its caption in the top edge.
inline QFrame* MakeFrame(QWidget* parent, const char* name, const QString& caption, QRect place)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    f->setGeometry(place);
    f->setAutoFillBackground(true);
    if (!caption.isEmpty()) {
        QLabel* c = MakeLabel(f, (QString(name) + "Caption").toUtf8().constData(), caption, 90, 0, 3000, 225);
        c->adjustSize();
    }
    return f;
}

inline void PlainFace(QWidget* w)
{
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
}

}  // namespace dunmor::analysis_view
