// The spline file reader on both grids: the file exists, so it never throws; grid values are
// never negative, the subpopulation count stays within 0..6, the input with LF line ends
// reads the same, and the curve and parameters read come back unchanged when written (as the
// data curve shown) and read again.
#include "FuzzSupport.h"
#include "sample/SplineFile.h"

using namespace dunmor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::InputFile file("spline"), lf("spline-lf"), again("spline-again");
    const std::string& path = file.Write(data, size);
    const std::string lfText = fuzz::LfOnly(data, size);
    for (int ndat : {26, 51}) {
        SampleDoc doc = fuzz::GridDoc(ndat);
        ReadSplineFileInto(doc, path);  // an exception escaping here is a fault
        fuzz::Check(doc.npop >= 0 && doc.npop <= kMaxPops, "npop within 0..6");
        for (int j = 1; j <= kGridPoints; ++j) fuzz::Check(doc.gwt[j] >= 0, "grid value not negative");

        if (lfText.size() != size) {
            SampleDoc unix = fuzz::GridDoc(ndat);
            ReadSplineFileInto(unix, lf.Write(lfText));
            const bool texts = !fuzz::HasLineEnd(doc.title) && !fuzz::HasLineEnd(doc.sample);
            fuzz::Check(fuzz::SameReading(doc, unix, texts, true), "LF line ends read the same");
        }

        // The written file holds all 521 grid records, slow to place: checked on one grid.
        if (ndat != 51) continue;
        doc.bshowdat = 1;
        SampleDoc back = fuzz::GridDoc(ndat);
        ReadSplineFileInto(back, again.Write(SplineFileText(doc)));
        const bool texts = fuzz::Quotable(doc.title) && fuzz::Quotable(doc.sample);
        fuzz::Check(fuzz::SameReading(doc, back, texts, false), "written and read back unchanged");
    }
    return 0;
}
