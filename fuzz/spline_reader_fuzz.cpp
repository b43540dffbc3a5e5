// The spline file reader on both grids: from memory it never throws; grid values are
// never negative, the subpopulation count stays within 0..6, the input with LF line ends
// reads the same, and the curve and parameters read come back unchanged when written (as the
// data curve shown) and read again, texts too, from a file that reads as a spline file.
#include "FuzzSupport.h"
#include "sample/SplineFile.h"

using namespace dunmor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzz::Text(data, size);
    const std::string lfText = fuzz::LfOnly(data, size);
    for (int ndat : {26, 51}) {
        SampleDoc doc = fuzz::GridDoc(ndat);
        ReadSplineText(doc, text);  // an exception escaping here is a fault
        fuzz::Check(doc.npop >= 0 && doc.npop <= kMaxPops, "npop within 0..6");
        for (int j = 1; j <= kGridPoints; ++j) fuzz::Check(doc.gwt[j] >= 0, "grid value not negative");

        if (lfText.size() != size) {
            SampleDoc unix = fuzz::GridDoc(ndat);
            ReadSplineText(unix, lfText);
            const bool texts = !fuzz::HasLineEnd(doc.title) && !fuzz::HasLineEnd(doc.sample);
            fuzz::Check(fuzz::SameReading(doc, unix, texts, true), "LF line ends read the same");
        }

        // The written file holds all 521 grid records, slow to place: checked on one grid.
        if (ndat != 51) continue;
        doc.bshowdat = 1;
        SampleDoc back = fuzz::GridDoc(ndat);
        const FileReading written = ReadSplineText(back, SplineFileText(doc));
        fuzz::Check(written.Recognised() && written.failure.empty(), "written file read as a spline file");
        fuzz::Check(fuzz::SameReading(doc, back, true, false), "written and read back unchanged");
    }
    return 0;
}
