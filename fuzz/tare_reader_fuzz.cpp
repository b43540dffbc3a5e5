// The tare file reader: never throws, reads at most the rows asked for, only finite numbers,
// the input with LF line ends reads the same, and the rows read come back unchanged when
// written and read again.
#include <cmath>

#include "FuzzSupport.h"
#include "sample/TareFile.h"

using namespace dunmor;

namespace {
bool SameRows(const TareReadResult& a, const TareReadResult& b)
{
    if (a.failed != b.failed || a.recognised != b.recognised || a.rows.size() != b.rows.size()) return false;
    for (size_t i = 0; i < a.rows.size(); ++i)
        if (a.rows[i].phi != b.rows[i].phi || a.rows[i].tare != b.rows[i].tare) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzz::Text(data, size);
    const std::string lfText = fuzz::LfOnly(data, size);
    for (int maxRows : {-1, 26, 51}) {
        TareReadResult r = ReadTareText(text, maxRows);
        fuzz::Check(maxRows < 0 || static_cast<int>(r.rows.size()) <= maxRows, "at most maxRows rows");
        for (const TareRow& row : r.rows)
            fuzz::Check(std::isfinite(row.phi) && std::isfinite(row.tare), "finite numbers");

        if (lfText.size() != size)
            fuzz::Check(SameRows(r, ReadTareText(lfText, maxRows)), "LF line ends read the same");

        TareReadResult back = ReadTareText(TareFileText(r.rows));
        fuzz::Check(back.recognised, "written file read as a tare file");
        back.failed = r.failed;  // a failure ends the reading; the rows before it are written
        back.recognised = r.recognised;  // the rows read are written, whatever the file held
        fuzz::Check(SameRows(r, back), "written and read back unchanged");
    }
    return 0;
}
