#pragma once
// Shared pieces of the analysis tests: a reporter that records every box, and samples on the
// two class grids.
#include <string>
#include <vector>

#include "analysis/Spline.h"
#include "common/Reporter.h"
#include "sample/SampleDoc.h"
#include "TestDocs.h"

namespace dunmor::testing {

// Empty samples on a class grid come from the shared test documents.
using dunmor::test::GridDoc;

struct Box {
    std::string text, title;
    MsgIcon icon;
    MsgButtons buttons;
};

class RecordingReporter : public Reporter {
public:
    std::vector<Box> boxes;
    int Message(const std::string& text, const std::string& title, MsgIcon icon,
                MsgButtons buttons) override
    {
        boxes.push_back({text, title, icon, buttons});
        return kAnswerOK;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> t;
        for (const Box& b : boxes) t.push_back(b.text);
        return t;
    }
};

// Full phi, one class of weight 100 at phi 0, interpolated.
inline SampleDoc OneClassSample()
{
    SampleDoc doc = GridDoc(26);
    doc.data.wt[11] = 100;
    doc.data.wtot = 100;
    for (int i = 11; i <= 26; ++i) doc.data.cumwt[i] = 100;
    Spline(doc);
    return doc;
}

// The grid point of phi `p` on a grid starting at gphi(1).
inline int PointOf(const SampleDoc& doc, double p)
{
    return 1 + static_cast<int>((p - doc.fit.gphi[1]) / 0.05 + 0.5);
}

}  // namespace dunmor::testing
