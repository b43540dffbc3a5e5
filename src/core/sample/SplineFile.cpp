#include "sample/SplineFile.h"

#include <algorithm>
#include <cmath>

#include "common/FieldReader.h"
#include "common/Format.h"
#include "common/RunError.h"
#include "common/SafeFile.h"
#include "sample/DataFile.h"
#include "sample/RecordReading.h"

namespace dunmor {

namespace {
const char* const kNL = "\r\n";

// The first grid point whose phi lies within the tolerance of x, 0 when none does. On the even
// grid of the class options the point is found from the step and checked with its neighbours
// (points 0.05 apart: no other can lie within the tolerance); any other grid is searched whole.
int GridPointOf(const SampleDoc& doc, float x)
{
    const auto near = [&](int k) { return std::fabs(doc.fit.gphi[k] - x) <= kGridTolerance; };
    const double first = doc.fit.gphi[1], step = 0.05;
    const bool even = std::fabs(doc.fit.gphi[kGridPoints] - (first + step * (kGridPoints - 1))) <= kGridTolerance &&
                      std::fabs(doc.fit.gphi[2] - (first + step)) <= kGridTolerance;
    if (even) {
        if (!std::isfinite(x)) return 0;
        const double at = (x - first) / step;
        if (at < -2 || at > kGridPoints + 1) return 0;
        const int centre = static_cast<int>(std::lround(at)) + 1;
        for (int k = std::max(1, centre - 1); k <= std::min(kGridPoints, centre + 1); ++k)
            if (near(k)) return k;
        return 0;
    }
    for (int k = 1; k <= kGridPoints; ++k)
        if (near(k)) return k;
    return 0;
}
}  // namespace

int ShownCurveCount(const SampleDoc& doc)
{
    int n = (doc.show.bshowdat == 1) + (doc.show.bshowcomp == 1) + (doc.show.bshowsub == 1);
    for (int k = 1; k <= kMaxPops; ++k) n += doc.show.bshowpop[k] == 1;
    return n;
}

std::string SplineFileText(const SampleDoc& doc)
{
    // The curve and the parameter sets that go with it.
    const float* curve = nullptr;
    std::array<float, 522> pop{};
    int first = 1, count = 0;
    for (int k = 1; k <= kMaxPops; ++k) {
        if (doc.show.bshowpop[k] == 1) {
            for (int j = 1; j <= kGridPoints; ++j) pop[j] = doc.fit.gpop[j][k];
            curve = pop.data();
            first = k;
            count = 1;
        }
    }
    if (!curve) {
        if (doc.show.bshowcomp == 1) { curve = doc.fit.gcomp.data(); count = doc.fit.npop; }
        else if (doc.show.bshowsub == 1) { curve = doc.fit.gsub.data(); count = 0; }
        else if (doc.show.bshowdat == 1) { curve = doc.fit.gwt.data(); count = doc.fit.npop; }
    }
    std::string out = QuotedPair(doc.data.title, doc.data.sample);
    for (int j = 1; j <= kGridPoints; ++j) {
        out += FileNumber(doc.fit.gphi[j]) + ",";
        if (curve) out += FileNumber(curve[j]);
        out += kNL;
    }
    out += ParameterRecords(doc, first, count);
    out += NumberPair(doc.fit.trcoarse, doc.fit.trfine);
    return out;
}

void WriteSplineFile(const SampleDoc& doc, const std::string& path, WriteLimit* limit)
{
    WriteWholeFile(path, SplineFileText(doc), limit);
}

FileReading ReadSplineText(SampleDoc& doc, std::string_view text)
{
    const FileReading reading = ReadRunText(
        doc, text, kGridPoints, true,
        // A phi that breaks the 0.05 step: this is the model record.
        [](float prev, float x) { return std::fabs(x - (prev + 0.05f)) > kGridTolerance; },
        [&](float x, float y) {
            if (const int k = GridPointOf(doc, x)) doc.fit.gwt[k] = y < 0 ? 0.0f : y;
        });
    // The classes take the curve at their centres.
    int k = 1;
    for (int v = 1; v <= doc.data.ndat; ++v) {
        doc.data.wt[v] = doc.fit.gwt[k];
        doc.data.wtot += doc.data.wt[v];
        doc.data.cumwt[v] = doc.data.wtot;
        doc.data.phi[v] = doc.fit.gphi[k] - doc.data.phioff;
        k += doc.data.nstep;
    }
    return reading;
}

FileReading ReadSplineFileInto(SampleDoc& doc, const std::string& path)
{
    return ReadSplineText(doc, ReadWholeFile(path));
}

}  // namespace dunmor
