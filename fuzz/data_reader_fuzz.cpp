// The data file reader on both class grids: it never fails and never throws, whatever the
// bytes; the grid is kept, the subpopulation count stays within 0..6, the input with LF line
// ends reads the same, and what was read comes back unchanged when written and read again.
#include "FuzzSupport.h"
#include "sample/DataFile.h"

using namespace dunmor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::InputFile file("data"), lf("data-lf"), again("data-again");
    const std::string& path = file.Write(data, size);
    const std::string lfText = fuzz::LfOnly(data, size);
    for (int ndat : {26, 51}) {
        SampleDoc doc = fuzz::GridDoc(ndat);
        ReadDataFileInto(doc, path);  // an exception escaping here is a fault
        fuzz::Check(doc.ndat == ndat, "ndat kept");
        fuzz::Check(doc.npop >= 0 && doc.npop <= kMaxPops, "npop within 0..6");

        if (lfText.size() != size) {
            SampleDoc unix = fuzz::GridDoc(ndat);
            ReadDataFileInto(unix, lf.Write(lfText));
            const bool texts = !fuzz::HasLineEnd(doc.title) && !fuzz::HasLineEnd(doc.sample);
            fuzz::Check(fuzz::SameReading(doc, unix, texts, true), "LF line ends read the same");
        }

        SampleDoc back = fuzz::GridDoc(ndat);
        ReadDataFileInto(back, again.Write(DataFileText(doc)));
        const bool texts = fuzz::Quotable(doc.title) && fuzz::Quotable(doc.sample);
        fuzz::Check(fuzz::SameReading(doc, back, texts, false), "written and read back unchanged");
    }
    return 0;
}
