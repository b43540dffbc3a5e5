#pragma once
// The data and parameter report of a sample: the text that File > Copy puts on the
// clipboard and the page that File > Print > Print Data draws.
#include <string>
#include <vector>

#include "output/PageScript.h"
#include "sample/SampleDoc.h"

namespace dunmor {

// One row of the class table: `left` beside `right`, or `left` alone (right = 0).
struct ClassRow {
    int left = 0;
    int right = 0;
};

// h = (ndat + 1) / 2 rows; row r holds class r and class h + r while that exists.
std::vector<ClassRow> PairRows(int ndat);

// Sum of the fractions of subpopulations 1..npop and, when it is above 0, the averages of
// mode and dispersion weighted by the fractions.
struct FractionSummary {
    float total = 0;
    bool hasAverages = false;
    float aveMode = 0;
    float aveDisp = 0;
};
FractionSummary SummariseFractions(const SampleDoc& doc);

// Which model option of the edit view is selected.
struct ModelOptions {
    bool opLN = false;
    bool opDunfra = false;
    bool opDunmor = false;
};

// One title line per selected option, in the order log normal, Dunfra, Dunmor; none when no
// option is selected.
std::vector<std::string> ModelTitleLines(const ModelOptions& options);

// The whole clipboard text (CR LF line breaks). `fileTitle` is the name, without folder, of
// the file last chosen in the main window's file dialogs.
std::string DataCopyText(const SampleDoc& doc, const std::string& fileTitle,
                         const ModelOptions& options);

// The lines of the class table as they appear in each output.
std::string DataCopyRow(const SampleDoc& doc, const ClassRow& row);
std::string DataReportRow(const SampleDoc& doc, const ClassRow& row);

// The printed report: every step of its page on the picture (fonts, moves, lines, rules),
// lines and rules starting at x = 100.
std::vector<PageOp> DataReportPage(const SampleDoc& doc, const std::string& fileTitle,
                                   const ModelOptions& options);

}  // namespace dunmor
