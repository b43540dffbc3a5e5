#pragma once
// The document of one sample, its fields grouped by what they are:
//   data  the sample as saved: class grid, labels, weights, tare table, texts and file;
//   fit   the analysis: the grid curves, the subpopulations, the model, the truncation
//         limits, the residuals and the graphical statistics of the fitted curve;
//   work  the least-squares solver's work arrays;
//   show  the display choices: the coarse bin, the curves shown, the pointer, the source of
//         the statistics window;
//   run   the command in progress: the composite set-up, the chooser and search flags and
//         the error flags.
// Arrays are indexed from 1 (classes 1..ndat, grid points 1..521, subpopulations 1..6);
// element 0 is unused.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dunmor {

inline constexpr int kMaxClasses = 51;
inline constexpr int kGridPoints = 521;
inline constexpr int kMaxPops = 6;

// The phi of grid point j (1..521) for a grid starting at x1: x1 + 0.05 (j - 1), computed in
// double and stored as a single, the same for an empty sample and after an analysis.
inline float GridPhi(float x1, int j) { return static_cast<float>(static_cast<double>(x1) + 0.05 * (j - 1)); }

template <int Rows, int Cols>
using Matrix = std::array<std::array<float, Cols + 1>, Rows + 1>;

// The sample as it is saved: what a data file holds and where it lies.
struct SampleData {
    int16_t ndat = 0;                 // classes: 0, 26 or 51
    int16_t nstep = 0;                // grid points per class: 20 full phi, 10 half phi
    float phioff = 0;                 // from a class label to its centre
    std::array<float, 52> phi{};      // class labels
    std::array<float, 52> wt{};       // class weights
    std::array<float, 52> cumwt{};    // running sums of wt
    float wtot = 0;                   // sum of wt; 0 means no data
    // Tare table: row i holds [0] unused, [1] sieve phi, [2] tare weight; empty when released.
    std::vector<std::array<float, 3>> taretab;
    std::string tarefile;             // full path of the tare file in use, "" for none
    std::string datafile;             // full path of the data or spline file, "" for none
    std::string title;                // texts in UTF-8, as the files are read (common/FileText.h)
    std::string sample;
};

// The analysis of the sample: its curves on the grid, the subpopulations and the fit's results.
struct SampleFit {
    std::array<float, 522> gphi{};    // phi of grid point j
    std::array<float, 522> gwt{};     // data curve on the grid
    Matrix<521, 6> gpop{};            // curve of subpopulation k on the grid, gpop[j][k]
    std::array<float, 522> gcomp{};   // composite curve on the grid
    std::array<float, 522> gsub{};    // subtraction curve on the grid
    int16_t npop = 0;
    int16_t imodel = 0;               // 0 none, 1 lognormal, 2 Dunfra, 3 Dunmor
    std::array<float, 7> pfrac{};     // weight fractions
    std::array<float, 7> pfix{};      // fractions fixed by the user, 0 = free
    std::array<float, 7> pmode{};     // modes, phi
    std::array<float, 7> pdisp{};     // dispersions
    std::array<float, 7> pshift{};    // mode shifts
    int bskipls = 0;                  // fractions read from a file: the next fit keeps them
    float trcoarse = -10;             // analysed range, phi
    float trfine = 15;
    float fsum = 0;
    float sqres = 0;
    float absres = 0;
    float wtcoarse = 0;               // weight percent cut off at either end
    float wtfine = 0;
    // Graphical statistics of the fitted data curve, in their fixed order.
    float md = 0, sigphi = 0, skg = 0, mz = 0, qdphi = 0, sigi = 0, skqphi = 0, ski = 0, kg = 0;
};

// The work arrays of the fraction fit.
struct SolverWork {
    Matrix<51, 6> xdes{};             // design matrix of the fraction fit
    Matrix<51, 6> anorm{};            // normal-equation matrix
    Matrix<51, 6> pbasis{};           // curve of subpopulation k at class point i per unit fraction
    Matrix<51, 1> bsol{};             // right-hand side, then the solution, in column 1
    std::array<float, 52> brhs{};
};

// What the windows show of the document.
struct DisplayChoices {
    float phiorg = 0;                 // coarse bin, a whole number from -10 to 0
    int bshowdat = 0;                 // curves shown in the analysis graph, 0 or 1
    std::array<int, 7> bshowpop{};
    int bshowcomp = 0;
    int bshowsub = 0;
    float phicur = 0;                 // phi under the mouse cursor
    int16_t icur = 0;                 // class under the mouse cursor in the histogram
    bool bCum = false;                // statistics window shows the cumulative window's statistics
};

// The state of a command that lasts over several events, and its error flags.
struct RunState {
    int16_t icomp = 0;                // composite set-up: 0 non-weighted, 1 weighted
    int16_t ncomp = 0;                // files added to the composite
    std::string complist;             // the composite's file list
    int16_t bsubsel = 0;              // the chooser was opened by Subtract
    int16_t boptsel = 0;              // the chooser was opened by Optimize
    int16_t ipop = 0;                 // subpopulation being computed or optimised
    int bstopopt = 0;                 // Stop was pressed during a search
    bool bCPerr = false;              // computing a subpopulation curve failed
    int16_t ierrls = 0;               // the normal matrix was singular
    int16_t ierropt = 0;              // the search met a problem
};

struct SampleDoc {
    SampleData data;
    SampleFit fit;
    SolverWork work;
    DisplayChoices show;
    RunState run;
};

}  // namespace dunmor
