/*
 * Shared helpers for building the window's controls. Each maker creates the control under its
 * parent, sets its object name, places it through Place with the given left, top, width and
 * height, and adds a tooltip only when the tip is not empty. Alongside them are conversions of a
 * widget's pixel size to whole twips, number formatting and reading into QString or from a text
 * box, and the window font.
 */
#include "windows/common/Controls.h"

#include <cmath>

#include "common/Format.h"
#include "common/NumVal.h"

namespace dunmor::ui {

// lround rounds to the nearest twip, halves away from zero, before the narrowing to int.
int WidthTwips(const QWidget* w) { return static_cast<int>(std::lround(PixelsToTwipsX(w->width()))); }
int HeightTwips(const QWidget* w) { return static_cast<int>(std::lround(PixelsToTwipsY(w->height()))); }

QString Fmt(double value, const char* pattern) { return QString::fromStdString(Format(value, pattern)); }
// The box's text goes through NumVal, the same reading used for numbers in the files.
float Val(const QLineEdit* box) { return NumVal(box->text().toStdString()); }

QFont WindowFont(double points, bool bold, bool underline)
{
    QFont f("MS Sans Serif");
    // The first family the system has is used. The sans-serif hint is the last resort when none is
    // present.
    f.setFamilies({"MS Sans Serif", "Arial", "Liberation Sans", "Nimbus Sans", "Helvetica"});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

namespace {

template <class T>
T* Named(T* control, const char* name, double left, double top, double width, double height, const QString& tip)
{
    control->setObjectName(name);
    Place(control, left, top, width, height);
    if (!tip.isEmpty()) control->setToolTip(tip);
    return control;
}

}  // namespace

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, double left, double top, double width,
                  double height, const QString& tip)
{
    return Named(new QLabel(text, parent), name, left, top, width, height, tip);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, double left, double top,
                        double width, double height, const QString& tip)
{
    auto* b = Named(new QPushButton(caption, parent), name, left, top, width, height, tip);
    // A button that is not auto-default is not clicked by Enter through focus, so Enter stays with
    // the text boxes, whose KeyPress handlers take it.
    b->setAutoDefault(false);
    return b;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, double left, double top,
                     double width, double height, const QString& tip)
{
    return Named(new QGroupBox(caption, parent), name, left, top, width, height, tip);
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, double left, double top,
                     double width, double height, const QString& tip)
{
    return Named(new QCheckBox(caption, parent), name, left, top, width, height, tip);
}

QRadioButton* MakeOption(QWidget* parent, const char* name, const QString& caption, double left, double top,
                         double width, double height, const QString& tip)
{
    return Named(new QRadioButton(caption, parent), name, left, top, width, height, tip);
}

QScrollBar* MakeScrollBar(QWidget* parent, const char* name, Qt::Orientation orientation, int min, int max,
                          double left, double top, double width, double height)
{
    auto* bar = Named(new QScrollBar(orientation, parent), name, left, top, width, height, QString());
    // Qt keeps a scroll bar's value inside its range. A range of 1..5 moves the initial value 0 to
    // 1, while -10..0 leaves it at 0.
    bar->setRange(min, max);
    return bar;
}

QLineEdit* MakeTextBox(QWidget* parent, const char* name, double left, double top, double width, double height,
                       const QString& tip)
{
    return Named(new QLineEdit(parent), name, left, top, width, height, tip);
}

}  // namespace dunmor::ui
