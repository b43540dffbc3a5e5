// The parameter file reader: a failure is a RunError (what was read stays); no other
// exception, the subpopulation count stays within 0..6, the input with LF line ends reads the
// same, and what was read comes back unchanged when written and read again.
#include "FuzzSupport.h"
#include "common/FileText.h"
#include "common/RunError.h"
#include "sample/DataFile.h"

using namespace dunmor;

namespace {
// Reads, passing over a failure as the window does; true when the reading failed.
bool Read(SampleDoc& doc, std::string_view text)
{
    try {
        ReadParameterText(doc, text);
        return false;
    } catch (const RunError&) {
        return true;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SampleDoc doc = fuzz::GridDoc(51);
    const bool failed = Read(doc, fuzz::Text(data, size));
    fuzz::Check(doc.fit.npop >= 0 && doc.fit.npop <= kMaxPops, "npop within 0..6");

    // The layout test looks at the first three characters: with an empty first line they
    // reach into the second line, at different places for CR LF and LF. No such file is a
    // parameter file, so it is left out of this comparison. (The reader passes over a byte
    // order mark first.)
    const std::string lfText = fuzz::LfOnly(data, size);
    const std::string_view body = WithoutByteOrderMark(fuzz::Text(data, size));
    const bool emptyFirstLine = !body.empty() && (body[0] == '\r' || body[0] == '\n');
    if (lfText.size() != size && !emptyFirstLine) {
        SampleDoc unix = fuzz::GridDoc(51);
        fuzz::Check(Read(unix, lfText) == failed, "LF line ends fail the same");
        fuzz::Check(fuzz::SameReading(doc, unix, true, true), "LF line ends read the same");
    }

    SampleDoc back = fuzz::GridDoc(51);
    fuzz::Check(!Read(back, ParameterFileText(doc)), "written file read back");
    fuzz::Check(fuzz::SameReading(doc, back, true, false), "written and read back unchanged");
    return 0;
}
