#pragma once
// The few changes a window makes to the document by itself, each named for what it means.
// Everything else a window changes goes through the core's procedures.
#include <string>
#include <utility>

#include "sample/SampleDoc.h"

namespace dunmor {

// The sample's file: the path it was read from or is to be saved to.
inline void TakeDataFile(SampleDoc& doc, std::string path) { doc.data.datafile = std::move(path); }

// The texts of the title and sample boxes, as typed.
inline void TakeTitle(SampleDoc& doc, std::string text) { doc.data.title = std::move(text); }
inline void TakeSampleName(SampleDoc& doc, std::string text) { doc.data.sample = std::move(text); }

// The tare file in use, or none; the tare table stays as it is.
inline void UseTareFile(SampleDoc& doc, std::string path) { doc.data.tarefile = std::move(path); }
inline void NoTareFile(SampleDoc& doc) { doc.data.tarefile.clear(); }

// The tare file in use and its table, kept while another file is tried and put back when that
// file is refused.
struct TareInUse {
    std::string file;
    std::vector<std::array<float, 3>> table;
};
inline TareInUse KeepTare(const SampleDoc& doc) { return {doc.data.tarefile, doc.data.taretab}; }
inline void PutBackTare(SampleDoc& doc, TareInUse kept)
{
    doc.data.tarefile = std::move(kept.file);
    doc.data.taretab = std::move(kept.table);
}

// The coarse bin: the phi at the left end of the histogram and of the analysis graph.
inline void SetCoarseBin(SampleDoc& doc, float phiorg) { doc.show.phiorg = phiorg; }

// With no model chosen yet, the Dunmor model (3).
inline void TakeDefaultModel(SampleDoc& doc)
{
    if (doc.fit.imodel == 0) doc.fit.imodel = 3;
}

// The analysis graph shows the data curve (ClearCurves in analysis/AnalysisGraph.h shows none).
inline void ShowDataCurve(SampleDoc& doc) { doc.show.bshowdat = 1; }
// Whose statistics the statistics window shows: the cumulative window's or the fit's.
inline void StatsFromCumulative(SampleDoc& doc, bool cumulative) { doc.show.bCum = cumulative; }

// Stop pressed during a search: it ends after the trial in hand.
inline void AskSearchStop(SampleDoc& doc) { doc.run.bstopopt = 1; }

// The failure of a subpopulation curve has been reported: the flag is down again.
inline void CurveFailureReported(SampleDoc& doc) { doc.run.bCPerr = false; }

}  // namespace dunmor
