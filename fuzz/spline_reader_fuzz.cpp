// The spline file reader on both grids: from memory it never throws; grid values are
// never negative, the subpopulation count stays within 0..6, the input with LF line ends
// reads the same, and the curve and parameters read come back unchanged when written (as the
// data curve shown) and read again, texts too, from a file that reads as a spline file.
#include <string>
#include <unordered_set>
#include <utility>

#include "FuzzSupport.h"
#include "sample/SplineFile.h"

using namespace dunmor;

namespace {

// The written file holds all 521 grid records whatever the input, and writing it and reading it
// again is most of the work of an input, while many inputs read to the same document. That
// check's outcome depends only on what the writer and the comparison read of the document, so
// each reading is written and read back once: the readings checked are kept, exactly, by the
// fields the reader sets. A document that differs from a fresh grid in the other fields the
// writer reads (the grid itself, the curves shown) is always checked.
class CheckedReadings {
public:
    // True when the reading of `doc` has not been checked yet (it then counts as checked).
    bool IsNew(const SampleDoc& doc)
    {
        static const SampleDoc fresh = fuzz::GridDoc(51);
        if (doc.fit.gphi != fresh.fit.gphi || doc.show.bshowpop != fresh.show.bshowpop ||
            doc.show.bshowcomp != fresh.show.bshowcomp || doc.show.bshowsub != fresh.show.bshowsub)
            return true;
        std::string key;
        Add(key, doc.data.title.size());
        key += doc.data.title;
        Add(key, doc.data.sample.size());
        key += doc.data.sample;
        Add(key, doc.fit.gwt, doc.data.wt, doc.data.phi, doc.data.cumwt, doc.data.wtot, doc.fit.imodel, doc.fit.npop,
            doc.fit.pmode, doc.fit.pdisp, doc.fit.pfrac, doc.fit.pfix, doc.fit.bskipls, doc.fit.trcoarse,
            doc.fit.trfine, doc.show.phiorg);
        if (seen_.size() >= kKept) seen_.clear();  // bounds the memory of a long run
        return seen_.insert(std::move(key)).second;
    }

private:
    static constexpr size_t kKept = 8192;

    // The values' bytes: equal bytes are equal values (a -0 or a NaN counts apart, to be safe).
    template <typename... T>
    static void Add(std::string& key, const T&... values)
    {
        (key.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
    }

    std::unordered_set<std::string> seen_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzz::Text(data, size);
    const std::string lfText = fuzz::LfOnly(data, size);
    for (int ndat : {26, 51}) {
        SampleDoc doc = fuzz::GridDoc(ndat);
        ReadSplineText(doc, text);  // an exception escaping here is a fault
        fuzz::Check(doc.fit.npop >= 0 && doc.fit.npop <= kMaxPops, "npop within 0..6");
        for (int j = 1; j <= kGridPoints; ++j) fuzz::Check(doc.fit.gwt[j] >= 0, "grid value not negative");

        if (lfText.size() != size) {
            SampleDoc unix = fuzz::GridDoc(ndat);
            ReadSplineText(unix, lfText);
            const bool texts = !fuzz::HasLineEnd(doc.data.title) && !fuzz::HasLineEnd(doc.data.sample);
            fuzz::Check(fuzz::SameReading(doc, unix, texts, true), "LF line ends read the same");
        }

        // The written file holds all 521 grid records, slow to place: checked on one grid.
        static CheckedReadings checked;
        if (ndat != 51 || !checked.IsNew(doc)) continue;
        doc.show.bshowdat = 1;
        SampleDoc back = fuzz::GridDoc(ndat);
        const FileReading written = ReadSplineText(back, SplineFileText(doc));
        fuzz::Check(written.Recognised() && written.failure.empty(), "written file read as a spline file");
        fuzz::Check(fuzz::SameReading(doc, back, true, false), "written and read back unchanged");
    }
    return 0;
}
