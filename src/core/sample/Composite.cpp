#include "sample/Composite.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/ErrorReport.h"
#include "common/FieldReader.h"
#include "common/RunError.h"
#include "sample/ClassGrid.h"

namespace dunmor {

int CompositeGridOf(const std::string& path)
{
    std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".sdf" ? 26 : 51;
}

void AddCompositeFile(SampleDoc& doc, const std::string& path, float multiplier)
{
    FieldReader in(ReadWholeFile(path));
    doc.title = in.ReadText();
    doc.sample = in.ReadText();
    for (int i = 1; i <= doc.ndat; ++i) {
        float x = in.ReadSingle();
        float w = in.ReadSingle();
        doc.phi[i] = x;
        doc.wt[i] += w * multiplier;
    }
}

std::string CompositeErrorText(const RunError& error)
{
    std::string text = ErrorTextInline("CompData", error.Description());
    if (dynamic_cast<const EndOfFileError*>(&error))
        text += "\r\nData file likely of old format.\r\nCorrect it by opening it and the saving it.";
    return text;
}

void FinishComposite(SampleDoc& doc)
{
    float sum = 0;
    for (int i = 1; i <= doc.ndat; ++i) sum += doc.wt[i];
    // A sum beyond the single range cannot be normalised: the weights stay as added.
    if (!std::isfinite(sum)) {
        RebuildTotals(doc);
        throw RunError(kOverflow);
    }
    bool divided = sum != 0;
    if (divided)
        for (int i = 1; i <= doc.ndat; ++i) doc.wt[i] = doc.wt[i] * 100 / sum;
    RebuildTotals(doc);
    if (!divided) throw RunError(kDivisionByZero);
}

std::string CompositeCaption(int ncomp) { return "Composite of " + std::to_string(ncomp) + " samples"; }

}  // namespace dunmor
