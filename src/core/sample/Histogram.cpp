/*
 * Links the edit view's weight histogram to the pointer. HistogramPlot builds the bars from the
 * class whose label is the coarse bin phiorg. PointHistogram turns a pointer fraction into phicur,
 * and PointedClass then finds the class from phicur, so PointHistogram must run first. With 51
 * classes there are 31 bars; any other count gives 16.
 */
#include "sample/Histogram.h"

#include "common/Format.h"

namespace dunmor {

bool PointHistogram(SampleDoc& doc, double r)
{
    // With 51 classes, r = 0 gives phiorg - 0.5 and r = 1 gives phiorg + 15. Otherwise r = 0 gives
    // phiorg - 1, which the test below reports as off the bars.
    doc.show.phicur =
        static_cast<float>(doc.data.ndat == 51 ? doc.show.phiorg - 0.5 + 15.5 * r : doc.show.phiorg - 1 + 16 * r);
    return !(doc.show.phicur < doc.show.phiorg - 0.5f || doc.show.phicur > doc.show.phiorg + 15);
}

int PointedClass(SampleDoc& doc)
{
    for (int i = 1; i <= doc.data.ndat - 1; ++i) {
        // With phi[3] = -9 and phi[4] = -8.5, phicur -8.7 picks class 4, the bar whose label is
        // the upper bound.
        if (!(doc.data.phi[i] <= doc.show.phicur && doc.show.phicur < doc.data.phi[i + 1])) continue;
        doc.show.icur = static_cast<int16_t>(i + 1);
        return doc.show.icur;
    }
    return 0;
}

PlotDescription HistogramPlot(const SampleDoc& doc, double W, bool showGrid, const std::string& title)
{
    PlotDescription p;
    p.title = title;
    p.bars = true;
    p.labelEvery = 2;
    p.grid = showGrid ? GridLines::Both : GridLines::None;
    p.area = PlotAreaRule::Histogram;

    // Class 1 is used when no label equals phiorg exactly.
    int first = 1;
    for (int i = 1; i <= doc.data.ndat; ++i) {
        if (doc.data.phi[i] == doc.show.phiorg) {
            first = i;
            break;
        }
    }
    int bars = 31, colour = 10, blanks = 0;
    if (doc.data.ndat == 51) {
        if (W > 10000) blanks = 1;
        if (W > 12000) blanks = 2;
        if (W > 14000) blanks = 3;
        if (W > 16000) blanks = 4;
    } else {
        bars = 16;
        colour = 12;
        if (W > 9000) p.labelEvery = 1;
        blanks = 2;
        if (W > 10000) blanks = 3;
        if (W > 11300) blanks = 4;
        if (W > 12500) blanks = 5;
        if (W > 14000) blanks = 6;
        if (W > 16000) blanks = 7;
    }
    const std::string lead(blanks, ' ');
    PlotSeries set;
    set.colour = colour;
    p.labels.clear();
    for (int n = 1; n <= bars; ++n) {
        const int k = first + n - 1;
        // k passes 51 when the coarse bin lies late among the classes (first 30 gives k up to 60),
        // and those bars show 0.
        set.values.push_back(k <= 51 ? doc.data.wt[k] : 0.0f);
        const float phi = n == 1 ? doc.show.phiorg : (k <= 51 ? doc.data.phi[k] : 0.0f);
        p.labels.emplace_back(lead + Format(phi, "0"));
    }
    p.sets = {std::move(set)};
    return p;
}

}  // namespace dunmor
