#pragma once
// Entering class weights: tare subtraction, millimetre sieves and normalising.
#include <string>

#include "sample/SampleDoc.h"

namespace dunmor {

// Tare weight of the sieve of phi `phi` from the tare table: the last row whose phi matches;
// 0 when none does.
float TareFor(const SampleDoc& doc, float phi);

// Stores weight w in class r and recomputes wtot and cumwt from all weights. Returns false
// (storing nothing) when w is negative; throws "Overflow" (storing nothing) when the total
// would lie beyond the single-precision range.
bool StoreWeight(SampleDoc& doc, int r, float w);

// Half-phi class (1..51) of a sieve of opening s millimetres: 51 - (number of tabulated
// openings not above s).
int NonStandardClass(float s);
// Adds weight w of a sieve of opening s mm to its class, carries wtot forward and rebuilds
// cumwt from the weights. Returns the class. Throws "Overflow", changing nothing, when the
// class weight or a total would lie beyond the single-precision range.
int AddNonStandardWeight(SampleDoc& doc, float s, float w);

// Whether Analyze and Cumulative Graph offer to normalise: the total lies outside 99.9..100.1.
bool OffersNormalising(float wtot);
// Weights to percent of the total, cumwt rebuilt, wtot set to 100. Throws "Division by zero"
// when the total is 0 and "Overflow" when a result would lie beyond the single-precision
// range, both with the weights unchanged.
void Normalise(SampleDoc& doc);

// Clear Data: every class weight 0; the total and the running sums follow them to 0.
void ClearWeights(SampleDoc& doc);

// "Total: " + total + " Wt%", the total in "0.000" (standard entry) or "0.00" (millimetres).
std::string TotalCaption(float wtot, bool nonStandard = false);

}  // namespace dunmor
