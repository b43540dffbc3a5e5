#pragma once
// The windows' one set of helpers for designed places and sizes (twips), the shown and read
// numbers of text boxes, and named controls made at their designed place.
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <algorithm>

#include "platform/Twips.h"

namespace dunmor::ui {

// A rectangle given in twips, in pixels.
inline QRect Tw(double left, double top, double width, double height)
{
    return QRect(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}
inline double TwW(const QWidget* w) { return PixelsToTwipsX(w->width()); }
inline double TwH(const QWidget* w) { return PixelsToTwipsY(w->height()); }
inline double TwL(const QWidget* w) { return PixelsToTwipsX(w->x()); }
inline double TwT(const QWidget* w) { return PixelsToTwipsY(w->y()); }
// The right edge of a control within its parent, twips.
inline double TwR(const QWidget* w) { return PixelsToTwipsX(w->x() + w->width()); }
inline void MoveTw(QWidget* w, double left, double top) { w->move(TwipsToPixelsX(left), TwipsToPixelsY(top)); }
inline void ResizeTw(QWidget* w, double width, double height)
{
    w->resize(std::max(0, TwipsToPixelsX(width)), std::max(0, TwipsToPixelsY(height)));
}

// A control's size in whole twips.
int WidthTwips(const QWidget* w);
int HeightTwips(const QWidget* w);

// A number shown with a format pattern, and the number a text box holds (the program's
// reading of numbers: blanks, sign, digits, decimal separator, exponent).
QString Fmt(double value, const char* pattern);
float Val(const QLineEdit* box);

// The windows' dialog font: the designed sans-serif face, or the nearest one the system has.
QFont WindowFont(double points, bool bold = false, bool underline = false);

// Named controls at their designed place (twips within the parent). Buttons made here do not
// take Enter as the default button unless a window says so.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, double left, double top, double width,
                  double height, const QString& tip = QString());
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, double left, double top,
                        double width, double height, const QString& tip = QString());
QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, double left, double top,
                     double width, double height, const QString& tip = QString());
QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, double left, double top,
                     double width, double height, const QString& tip = QString());
QRadioButton* MakeOption(QWidget* parent, const char* name, const QString& caption, double left, double top,
                         double width, double height, const QString& tip = QString());
// A scroll bar over min..max, at min (or at 0 when the range holds it).
QScrollBar* MakeScrollBar(QWidget* parent, const char* name, Qt::Orientation orientation, int min, int max,
                          double left, double top, double width, double height);
QLineEdit* MakeTextBox(QWidget* parent, const char* name, double left, double top, double width, double height,
                       const QString& tip = QString());

}  // namespace dunmor::ui
