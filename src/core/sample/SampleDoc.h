#pragma once
// The document of one sample: class grid, weights, tare table, texts, the analysis arrays
// and results, the subpopulation parameters, the model, the truncation limits and the
// display flags. Arrays are indexed from 1 (classes 1..ndat, grid points 1..521,
// subpopulations 1..6); element 0 is unused.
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

struct SampleDoc {
    int16_t ndat = 0;            // classes: 0, 26 or 51
    std::string tarefile;        // full path of the tare file in use, "" for none
    bool bCum = false;           // statistics window shows the cumulative window's statistics
    bool bCPerr = false;         // computing a subpopulation curve failed

    Matrix<51, 6> xdes{};        // design matrix of the fraction fit
    Matrix<51, 6> anorm{};       // normal-equation matrix
    Matrix<51, 6> pbasis{};      // curve of subpopulation k at class point i per unit fraction
    Matrix<51, 1> bsol{};        // right-hand side, then the solution, in column 1
    std::array<float, 52> brhs{};
    std::array<float, 52> phi{};      // class labels
    std::array<float, 52> wt{};       // class weights
    std::array<float, 52> cumwt{};    // running sums of wt
    std::array<float, 522> gcomp{};   // composite curve on the grid
    std::array<float, 522> gsub{};    // subtraction curve on the grid
    std::array<float, 522> gphi{};    // phi of grid point j
    std::array<float, 522> gwt{};     // data curve on the grid
    Matrix<521, 6> gpop{};            // curve of subpopulation k on the grid, gpop[j][k]
    std::array<float, 7> pfrac{};     // weight fractions
    std::array<float, 7> pfix{};      // fractions fixed by the user, 0 = free
    std::array<float, 7> pmode{};     // modes, phi
    std::array<float, 7> pdisp{};     // dispersions
    std::array<float, 7> pshift{};    // mode shifts
    // Tare table: row i holds [0] unused, [1] sieve phi, [2] tare weight; empty when released.
    std::vector<std::array<float, 3>> taretab;
    float wtot = 0;
    float fsum = 0;
    float trcoarse = -10;
    float trfine = 15;
    float phioff = 0;
    float sqres = 0;
    float absres = 0;
    float wtcoarse = 0;
    float wtfine = 0;
    int bshowdat = 0;
    std::array<int, 7> bshowpop{};
    int bshowcomp = 0;
    int bshowsub = 0;
    int bstopopt = 0;
    int bskipls = 0;
    int16_t npop = 0;
    int16_t imodel = 0;          // 0 none, 1 lognormal, 2 Dunfra, 3 Dunmor
    int16_t ipop = 0;
    int16_t bsubsel = 0;
    int16_t boptsel = 0;
    int16_t ierrls = 0;
    int16_t ierropt = 0;
    int16_t nstep = 0;           // grid points per class: 20 full phi, 10 half phi
    int16_t icomp = 0;
    int16_t ncomp = 0;
    std::string datafile;
    std::string title;           // texts in UTF-8, as the files are read (common/FileText.h)
    std::string sample;
    std::string complist;
    // Graphical statistics of the fitted data curve, in their fixed order.
    float md = 0, sigphi = 0, skg = 0, mz = 0, qdphi = 0, sigi = 0, skqphi = 0, ski = 0, kg = 0;
    float phicur = 0;            // phi under the mouse cursor
    int16_t icur = 0;            // class under the mouse cursor in the histogram
    float phiorg = 0;            // coarse bin, a whole number from -10 to 0
};

}  // namespace dunmor
