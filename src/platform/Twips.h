#pragma once
// Designed places and sizes are in twips (1440 to the inch); the screen works in pixels.
namespace dunmor {

double TwipsPerPixelX();
double TwipsPerPixelY();
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
double PixelsToTwipsX(double pixels);
double PixelsToTwipsY(double pixels);

}  // namespace dunmor
