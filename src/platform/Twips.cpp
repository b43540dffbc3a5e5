/*
 * Converts between twips and pixels using the primary screen's logical DPI per axis, or 96 when
 * there is no screen or it reports none. At 96 DPI a pixel is 15 twips.
 */
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace dunmor {

namespace {
double Dpi(bool x)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 96.0;
    double dpi = x ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : 96.0;
}
}  // namespace

double TwipsPerPixelX() { return 1440.0 / Dpi(true); }
double TwipsPerPixelY() { return 1440.0 / Dpi(false); }
// std::lround rounds halves away from zero: 22.5 twips at 15 per pixel give 1.5, hence 2 pixels.
int TwipsToPixelsX(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixelX())); }
int TwipsToPixelsY(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixelY())); }
double PixelsToTwipsX(double pixels) { return pixels * TwipsPerPixelX(); }
double PixelsToTwipsY(double pixels) { return pixels * TwipsPerPixelY(); }

void Place(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

}  // namespace dunmor
