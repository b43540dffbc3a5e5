#pragma once
#include "sample/SampleDoc.h"

namespace dunmor {

// Interpolates the class weights onto the 521-point analysis grid by piecewise cubics
// through the class centres (slopes from the parabola through neighbouring classes), clamps
// negative values to 0 and scales the curve to sum to 100 nstep (1000 at half phi, 2000
// otherwise). Writes gphi, gwt and gsub (to 0). Throws RunError ("Division by zero" when no
// class has a positive weight); the grid then keeps what was written. Enabling the spline
// save command is the caller's part.
void Spline(SampleDoc& doc);

}  // namespace dunmor
