#pragma once
// Designed places and sizes are in twips (1440 to the inch); the screen works in pixels.
class QWidget;

namespace dunmor {

double TwipsPerPixelX();
double TwipsPerPixelY();
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
double PixelsToTwipsX(double pixels);
double PixelsToTwipsY(double pixels);

// Sets a control's place and size, given in twips within its parent.
void Place(QWidget* w, double left, double top, double width, double height);

}  // namespace dunmor
