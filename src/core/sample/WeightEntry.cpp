#include "sample/WeightEntry.h"

#include <cmath>

#include "common/Format.h"
#include "common/RunError.h"
#include "sample/ClassGrid.h"

namespace dunmor {

namespace {
// Openings in mm of the half-phi sieves phi = 15 - m/2, m = 1..50, as written on the sieves.
constexpr float kOpenings[50] = {
    0.0000432f, 0.000061f, 0.0000863f, 0.000122f, 0.000173f, 0.000244f, 0.000345f, 0.000488f,
    0.00069f,   0.000976f, 0.00138f,   0.00195f,  0.00276f,  0.00391f,  0.00552f,  0.00781f,
    0.0111f,    0.0156f,   0.0221f,    0.0313f,   0.0442f,   0.0625f,   0.0884f,   0.125f,
    0.177f,     0.25f,     0.354f,     0.5f,      0.707f,    1.0f,      1.414f,    2.0f,
    2.828f,     4.0f,      5.657f,     8.0f,      11.314f,   16.0f,     22.667f,   32.0f,
    45.25f,     64.0f,     90.5f,      128.0f,    181.0f,    256.0f,    362.0f,    512.0f,
    724.0f,     1024.0f};

// Running sums into cumwt, leaving wtot as it stands.
void RunningSums(SampleDoc& doc)
{
    float sum = 0;
    for (int i = 1; i <= doc.data.ndat; ++i) {
        sum += doc.data.wt[i];
        doc.data.cumwt[i] = sum;
    }
}

// A weight or total beyond the single-precision range is refused before anything changes, so
// that no infinite total reaches the grid, the normalising or a saved file.
void CheckFits(float value)
{
    if (!std::isfinite(value)) throw RunError(kOverflow);
}

// The running sum of the weights with class r holding w.
float TotalWith(const SampleDoc& doc, int r, float w)
{
    float sum = 0;
    for (int i = 1; i <= doc.data.ndat; ++i) {
        sum += i == r ? w : doc.data.wt[i];
        CheckFits(sum);
    }
    return sum;
}
}  // namespace

float TareFor(const SampleDoc& doc, float phi)
{
    float t = 0;
    for (int i = 1; i <= doc.data.ndat && i < static_cast<int>(doc.data.taretab.size()); ++i)
        if (doc.data.taretab[i][1] == phi) t = doc.data.taretab[i][2];
    return t;
}

bool StoreWeight(SampleDoc& doc, int r, float w)
{
    if (w < 0 || r < 1 || r > doc.data.ndat) return false;
    TotalWith(doc, r, w);
    doc.data.wt[r] = w;
    RebuildTotals(doc);
    return true;
}

int NonStandardClass(float s)
{
    int k = 0;
    for (float opening : kOpenings)
        if (opening <= s) ++k;
    return 51 - k;
}

int AddNonStandardWeight(SampleDoc& doc, float s, float w)
{
    int n = NonStandardClass(s);
    const float weight = doc.data.wt[n] + w;
    CheckFits(weight);
    CheckFits(doc.data.wtot + w);
    TotalWith(doc, n, weight);
    doc.data.wt[n] = weight;
    doc.data.wtot += w;
    RunningSums(doc);
    return n;
}

bool OffersNormalising(float wtot) { return wtot < 99.9f || wtot > 100.1f; }

void Normalise(SampleDoc& doc)
{
    const float total = doc.data.wtot;
    if (total == 0) throw RunError(kDivisionByZero);
    // The same sums first, so that an overflow leaves every weight as it was.
    float check = 0;
    for (int i = 1; i <= doc.data.ndat; ++i) {
        const float v = doc.data.wt[i] * 100 / total;
        CheckFits(v);
        check += v;
        CheckFits(check);
    }
    float sum = 0;
    for (int i = 1; i <= doc.data.ndat; ++i) {
        doc.data.wt[i] = doc.data.wt[i] * 100 / total;
        sum += doc.data.wt[i];
        doc.data.cumwt[i] = sum;
    }
    doc.data.wtot = 100;
}

void ClearWeights(SampleDoc& doc)
{
    for (int i = 1; i <= doc.data.ndat; ++i) doc.data.wt[i] = 0;
    RebuildTotals(doc);
}

std::string TotalCaption(float wtot, bool nonStandard)
{
    return "Total: " + Format(wtot, nonStandard ? "0.00" : "0.000") + " Wt%";
}

}  // namespace dunmor
