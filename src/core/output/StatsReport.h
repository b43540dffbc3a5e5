#pragma once
// The graphical statistics of the cumulative curve and the texts of the statistics window:
// the percentiles on the class cumulative weights, the verbal classes of sorting and
// kurtosis, the report text, the copied text and the printed page.
#include <string>
#include <vector>

#include "output/CumulativeCurve.h"
#include "output/GraphicalMeasures.h"
#include "output/PageScript.h"
#include "sample/SampleDoc.h"

namespace dunmor {

// Phi at which the class cumulative weights reach `percent`, on the straight line between
// the class before and the first class that reaches it (step 0.5 phi with 51 classes, else
// 1). A class that equals the percent exactly gives its own phi; when no class reaches it,
// 0. When class 1 already lies above the percent, the line runs from one step coarser than
// class 1 at 0 % to class 1.
float CumulativePercentile(const CumulativeData& data, float percent);
Percentiles CumulativePercentiles(const CumulativeData& data);

// The nine measures of the cumulative curve (the statistics button of the curve window).
GraphicalMeasures CumulativeStats(const CumulativeData& data);

// The nine measures of the last fit, as the analysis keeps them in the document; the fit
// itself fails rather than keep a measure without a value.
GraphicalMeasures FitMeasures(const SampleDoc& doc);

// Verbal classes, each beginning with two blanks; compared as singles.
std::string SortingClass(float sigi);
std::string KurtosisClass(float kg);

// What a measure without a value shows in place of its number.
inline constexpr const char* kNotDefined = "not defined";

// The window's labels.
std::string StatsSampleLabel(const std::string& title, const std::string& sample);  // Label2
std::string StatsFileLabel(const std::string& fileTitle);                           // Label3
std::string InterpolationLabel(bool bCum);                                          // Label4

// The report of the text box: 21 lines, each ending in CR LF; values "0.00"; the sorting
// and kurtosis classes after sigi and kg (none for a measure without a value).
std::string StatsReportText(const GraphicalMeasures& m);

// The clipboard text: the sample line, the file line, a blank line, then the report text.
std::string StatsCopyText(const std::string& title, const std::string& sample,
                          const std::string& fileTitle, const std::string& reportText);

// Everything the statistics window shows and copies, from what Display is given.
struct StatsTexts {
    std::string label2, label3, label4;  // sample, file, interpolation
    std::string sortclass, kurtclass;    // empty for a measure without a value
    std::string text1;                   // the report
    std::string copy;                    // the clipboard text
};
StatsTexts MakeStatsTexts(const std::string& title, const std::string& sample,
                          const std::string& fileTitle, bool bCum, const GraphicalMeasures& m);

// The rows of the printed page, values "0.0000"; one blank before every value except md and
// mz when md or mz is negative.
std::vector<std::string> StatsInmanRows(const GraphicalMeasures& m);
std::vector<std::string> StatsFolkRows(const GraphicalMeasures& m);

// The printed page, every line at x = 0.
std::vector<PageOp> StatsPage(const std::string& interpolation, const std::string& title,
                              const std::string& sample, const std::string& fileTitle,
                              const GraphicalMeasures& m);

}  // namespace dunmor
