// The data file reader on both class grids: it never fails and never throws, whatever the
// bytes; the grid is kept, the subpopulation count stays within 0..6, the input with LF line
// ends reads the same, and what was read (texts too) comes back unchanged when written and
// read again, from a file that reads as a data file.
#include "FuzzSupport.h"
#include "sample/DataFile.h"

using namespace dunmor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzz::Text(data, size);
    const std::string lfText = fuzz::LfOnly(data, size);
    for (int ndat : {26, 51}) {
        SampleDoc doc = fuzz::GridDoc(ndat);
        ReadDataText(doc, text);  // an exception escaping here is a fault
        fuzz::Check(doc.data.ndat == ndat, "ndat kept");
        fuzz::Check(doc.fit.npop >= 0 && doc.fit.npop <= kMaxPops, "npop within 0..6");

        if (lfText.size() != size) {
            SampleDoc unix = fuzz::GridDoc(ndat);
            ReadDataText(unix, lfText);
            const bool texts = !fuzz::HasLineEnd(doc.data.title) && !fuzz::HasLineEnd(doc.data.sample);
            fuzz::Check(fuzz::SameReading(doc, unix, texts, true), "LF line ends read the same");
        }

        SampleDoc back = fuzz::GridDoc(ndat);
        const FileReading written = ReadDataText(back, DataFileText(doc));
        fuzz::Check(written.Recognised() && written.failure.empty(), "written file read as a data file");
        fuzz::Check(fuzz::SameReading(doc, back, true, false), "written and read back unchanged");
    }
    return 0;
}
