/*
 * Tests the subpopulation table and how it is edited. SubPops builds a table of four rows (mode,
 * dispersion, shift, fraction) by six subpopulation columns plus a fraction-weighted averages
 * column, together with the button enabling, and it rewrites the show flags. ApplyEntry takes a
 * typed value for one cell, changes the fit parameters, and reports whether a refit should follow,
 * with any notice, creation, deletion or refreshed table. When a column is added, EstimateMode and
 * EstimateDispersion derive its missing values from the residual gsub. AddAtPointer and
 * DeleteAtPointer turn the pointer phi into an entry and pass it through ApplyEntry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "analysis/Calculate.h"
#include "analysis/Fit.h"
#include "analysis/Models.h"
#include "analysis/SubPops.h"
#include "analysis_support.h"
#include "common/AppInfo.h"
#include "common/NumVal.h"
#include "common/RunError.h"

using namespace dunmor;
using namespace dunmor::testing;

namespace {

// A full-phi grid with subpopulations (mode, dispersion, fraction) 1..n.
SampleDoc WithPops(std::initializer_list<std::array<float, 3>> pops, int model = kModelLogNormal)
{
    // Every document starts from the 26-class full-phi grid; only the model and the listed
    // subpopulations are set on top of it.
    SampleDoc doc = GridDoc(26);
    doc.fit.imodel = static_cast<int16_t>(model);
    // The parameter arrays are used from index 1, so k is pre-incremented and the list order
    // becomes the column order; an empty list leaves npop at 0.
    int k = 0;
    for (const auto& p : pops) {
        ++k;
        doc.fit.pmode[k] = p[0];
        doc.fit.pdisp[k] = p[1];
        doc.fit.pfrac[k] = p[2];
    }
    doc.fit.npop = static_cast<int16_t>(k);
    return doc;
}

// A bell-shaped residual with the given height, centre and sigma, added to gsub.
void AddBell(SampleDoc& doc, float height, float centre, float sigma)
{
    // Index 0 is left alone. The bell is added rather than assigned, so two calls superimpose two
    // bells, as the two-bell dispersion tests need.
    for (int j = 1; j <= kGridPoints; ++j) {
        // z is the distance from the centre in sigmas; one sigma away a bell of height 10 adds
        // 10*exp(-0.5), about 6.07.
        const double z = (doc.fit.gphi[j] - centre) / sigma;
        doc.fit.gsub[j] += static_cast<float>(height * std::exp(-0.5 * z * z));
    }
}

TEST(SubPopsTable, CellsAveragesAndEnabling)
{
    // With fractions 0.25 and 0.75, the mode average is 1*0.25+3*0.75 = 2.50 and the dispersion
    // average is 0.5*0.25+0.8*0.75 = 0.725.
    SampleDoc doc = WithPops({{1.0f, 0.5f, 0.25f}, {3.0f, 0.8f, 0.75f}});
    doc.fit.pshift[1] = 0.1f;
    doc.fit.pshift[2] = 0.3f;
    // These flags are set against what SubPops should produce. Afterwards only entries 1..npop are
    // 1 and index 0 is cleared, whatever was set before.
    doc.show.bshowpop = {0, 0, 0, 1, 1, 1, 1};
    const SubPopsResult r = SubPops(doc);
    const auto& c = r.table.cells;

    EXPECT_EQ(r.table.label4, "Log Normal Parameters");
    EXPECT_EQ(c[0][0], "Subpop.");
    const char* rowHeads[] = {"Mode (phi)", "Dispersion", "Shift", "Fraction"};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(c[i][0], rowHeads[i - 1]);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(c[0][k], std::to_string(k));
    EXPECT_EQ(c[0][7], "Ave.");

    // Parameter cells use two decimals, and columns beyond npop stay blank.
    EXPECT_EQ(c[1][1], "1.00");
    EXPECT_EQ(c[2][2], "0.80");
    EXPECT_EQ(c[3][2], "0.30");
    EXPECT_EQ(c[4][1], "0.25");
    for (int k = 3; k <= 6; ++k)
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(c[i][k], "") << i << "," << k;
    // Fraction-weighted means and the fraction sum.
    EXPECT_EQ(c[1][7], "2.50");
    EXPECT_EQ(c[2][7], "0.73");   // 0.725 rounds up
    EXPECT_EQ(c[3][7], "0.25");
    EXPECT_EQ(c[4][7], "1.00");

    // The layout values are fixed and do not depend on the parameters.
    EXPECT_EQ(r.table.col0Width, 1000);
    EXPECT_EQ(r.table.headerAlignment, 2);
    EXPECT_EQ(r.table.bodyAlignment, 1);

    EXPECT_EQ(doc.show.bshowpop, (std::array<int, 7>{0, 1, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(r.enabling.popButton[1] && r.enabling.popButton[2]);
    EXPECT_FALSE(r.enabling.popButton[3]);
    EXPECT_TRUE(r.enabling.composite && r.enabling.subtraction && r.enabling.saveAsParameters);

    // The same document with a single subpopulation turns the composite button off.
    doc.fit.npop = 1;
    EXPECT_FALSE(SubPops(doc).enabling.composite);
}

TEST(SubPopsTable, NoSubpopulationsOrNoFraction)
{
    // With no subpopulations every average prints as 0.00, all buttons are off and every show flag
    // is cleared.
    SampleDoc doc = WithPops({});
    doc.show.bshowpop = {0, 1, 1, 1, 1, 1, 1};
    SubPopsResult r = SubPops(doc);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(r.table.cells[1][k], "");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(r.table.cells[i][7], "0.00");
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(r.enabling.popButton[k]);
    EXPECT_FALSE(r.enabling.composite || r.enabling.subtraction || r.enabling.saveAsParameters);
    EXPECT_EQ(doc.show.bshowpop, (std::array<int, 7>{}));

    // F = 0: the undivided sums.
    doc = WithPops({{2.0f, 0.5f, 0.5f}, {4.0f, 0.5f, -0.5f}});
    // The fractions 0.5 and -0.5 sum to 0, so the mode average is 2*0.5+4*(-0.5) = -1.00 and the
    // dispersion average is 0.25-0.25 = 0.00.
    r = SubPops(doc);
    EXPECT_EQ(r.table.cells[1][7], "-1.00");
    EXPECT_EQ(r.table.cells[2][7], "0.00");
    EXPECT_EQ(r.table.cells[4][7], "0.00");
}

TEST(SubPopsTable, ModelCaption)
{
    // Model 0 gets an empty caption; each other model index gets its own name.
    const std::pair<int, const char*> cases[] = {
        {0, ""}, {1, "Log Normal Parameters"}, {2, "Dunfra Parameters"}, {3, "Dunmor Parameters"}};
    for (const auto& [model, caption] : cases) {
        SampleDoc doc = WithPops({}, model);
        EXPECT_EQ(SubPopsContent(doc).label4, caption) << model;
    }
}

TEST(SubPopsTable, EditableCells)
{
    // Rows 1 and 4 in subpopulation columns are editable. The shift row, the averages column, the
    // header row and the header column are not.
    EXPECT_TRUE(SubPopsTable::Editable(1, 1));
    EXPECT_TRUE(SubPopsTable::Editable(4, 6));
    EXPECT_FALSE(SubPopsTable::Editable(3, 2));
    EXPECT_FALSE(SubPopsTable::Editable(2, 7));
    EXPECT_FALSE(SubPopsTable::Editable(0, 1));
    EXPECT_FALSE(SubPopsTable::Editable(1, 0));
}

TEST(SubPopsEntry, AveragesColumnAndOpenChooser)
{
    SampleDoc doc = WithPops({{1.0f, 0.5f, 1.0f}});
    const SampleDoc before = doc;

    // An entry in the averages column changes nothing and shows an untitled-icon notice, and no
    // refit follows.
    EntryResult r = ApplyEntry(doc, 1, 7, "2.5");
    EXPECT_EQ(r.status, EntryStatus::NoRefit);
    ASSERT_TRUE(r.notice);
    EXPECT_EQ(r.notice->text, "Cannot change this column");
    EXPECT_EQ(r.notice->title, kProgramTitle);
    EXPECT_EQ(r.notice->icon, MsgIcon::None);
    EXPECT_EQ(doc.fit.pmode, before.fit.pmode);

    // With boptsel set, every entry in the checked cells and the pointer add are ignored silently,
    // and the parameters stay as they were.
    doc.run.boptsel = 1;
    for (int row = 1; row <= 4; ++row) {
        for (int col : {1, 2, 7}) {
            r = ApplyEntry(doc, row, col, "0");
            EXPECT_EQ(r.status, EntryStatus::Ignored);
            EXPECT_FALSE(r.notice);
        }
    }
    EXPECT_EQ(doc.fit.npop, 1);
    EXPECT_EQ(doc.fit.pmode, before.fit.pmode);
    EXPECT_EQ(doc.fit.pfrac, before.fit.pfrac);
    EXPECT_EQ(AddAtPointer(doc).entry->status, EntryStatus::Ignored);
    EXPECT_EQ(doc.fit.npop, 1);
}

TEST(SubPopsEntry, ShiftRowGivesNoticeThenRefit)
{
    SampleDoc doc = WithPops({{1.0f, 0.5f, 1.0f}});
    // Shift is calculated, so the entry is refused with a notice, yet the status still asks for a
    // refit. Neither shift nor mode changes.
    const EntryResult r = ApplyEntry(doc, 3, 1, "9");
    EXPECT_EQ(r.status, EntryStatus::Refit);
    ASSERT_TRUE(r.notice);
    EXPECT_EQ(r.notice->text, "Cannot change shift, it is calculated");
    EXPECT_EQ(r.notice->title, kProgramTitle);
    EXPECT_EQ(doc.fit.pshift[1], 0);
    EXPECT_EQ(doc.fit.pmode[1], 1.0f);
}

TEST(SubPopsEntry, ModeDispersionAndFixedFraction)
{
    SampleDoc doc = WithPops({{1.0f, 0.5f, 0.4f}, {3.0f, 0.6f, 0.6f}});
    doc.fit.pfix[1] = 0.4f;
    doc.fit.pfix[2] = 0.6f;

    // Changing a mode leaves the fixed fraction in place, while changing a dispersion, below,
    // clears it.
    EntryResult r = ApplyEntry(doc, 1, 1, "1.5");
    EXPECT_EQ(r.status, EntryStatus::Refit);
    EXPECT_FALSE(r.notice);
    EXPECT_EQ(doc.fit.pmode[1], 1.5f);
    EXPECT_EQ(doc.fit.pfix[1], 0.4f);  // a mode keeps the fixed fraction

    ApplyEntry(doc, 2, 2, "0.9");
    EXPECT_EQ(doc.fit.pdisp[2], 0.9f);
    EXPECT_EQ(doc.fit.pfix[2], 0.0f);  // a dispersion releases it

    // Any non-zero fraction is taken and fixed, also beyond 0..1.
    for (const char* text : {"0.3", "1.5", "-0.2"}) {
        // A fraction entry writes the parsed value both as the fraction and as its fixed value,
        // with no range check.
        ApplyEntry(doc, 4, 2, text);
        EXPECT_EQ(doc.fit.pfrac[2], NumVal(text));
        EXPECT_EQ(doc.fit.pfix[2], NumVal(text));
    }
    EXPECT_EQ(doc.fit.npop, 2);
}

TEST(SubPopsEntry, ZeroFractionDeletesInExistingColumnOnly)
{
    // Each of these texts deletes the column just as "0" does.
    for (const char* text : {"0", "", "abc"}) {
        SampleDoc doc = WithPops({{1.0f, 0.5f, 0.4f}, {3.0f, 0.6f, 0.6f}});
        // Deleting column 1 moves subpopulation 2 down into it and clears the old last slot. The
        // refreshed table and the show flags already reflect the shorter list.
        EntryResult r = ApplyEntry(doc, 4, 1, text);
        EXPECT_EQ(r.status, EntryStatus::Refit) << text;
        EXPECT_TRUE(r.deleted);
        EXPECT_EQ(doc.fit.npop, 1);
        EXPECT_EQ(doc.fit.pmode[1], 3.0f);
        EXPECT_EQ(doc.fit.pmode[2], 0.0f);
        EXPECT_EQ(doc.fit.pfrac[2], 0.0f);
        ASSERT_TRUE(r.tableRefreshed);
        EXPECT_EQ(r.tableRefreshed->table.cells[1][1], "3.00");
        EXPECT_EQ(r.tableRefreshed->table.cells[1][2], "");
        EXPECT_EQ(doc.show.bshowpop[2], 0);

        // The same in an empty column changes nothing, but still refits.
        const SampleDoc before = doc;
        // Column 4 lies beyond npop, so there is nothing to delete.
        r = ApplyEntry(doc, 4, 4, text);
        EXPECT_EQ(r.status, EntryStatus::Refit);
        EXPECT_FALSE(r.deleted);
        EXPECT_EQ(doc.fit.npop, 1);
        EXPECT_EQ(doc.fit.pmode, before.fit.pmode);
        EXPECT_EQ(doc.fit.pfrac, before.fit.pfrac);
    }
}

TEST(SubPopsEntry, DeletingTheOnlySubpopulation)
{
    SampleDoc doc = WithPops({{1.0f, 0.5f, 1.0f}});
    // Removing the last subpopulation gives the empty-table state: blank cells, 0.00 averages and
    // all buttons off.
    const EntryResult r = ApplyEntry(doc, 4, 1, "0");
    EXPECT_EQ(doc.fit.npop, 0);
    ASSERT_TRUE(r.tableRefreshed);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(r.tableRefreshed->table.cells[i][1], "");
        EXPECT_EQ(r.tableRefreshed->table.cells[i][7], "0.00");
    }
    EXPECT_FALSE(r.tableRefreshed->enabling.popButton[1]);
    EXPECT_FALSE(r.tableRefreshed->enabling.subtraction);
    EXPECT_FALSE(r.tableRefreshed->enabling.composite);
}

TEST(SubPopsEntry, FixedFractionsStayWithTheirColumns)
{
    SampleDoc doc =
        WithPops({{1.0f, 0.5f, 0.1f}, {2.0f, 0.5f, 0.2f}, {3.0f, 0.5f, 0.3f}, {4.0f, 0.5f, 0.4f}});
    doc.fit.pfix[2] = 0.2f;
    doc.fit.pfix[3] = 0.3f;
    // Modes and fractions shift down one column and slot 4 is cleared, but the fixed fractions
    // stay indexed by column.
    ApplyEntry(doc, 4, 2, "0");
    EXPECT_EQ(doc.fit.npop, 3);
    EXPECT_EQ(doc.fit.pmode[2], 3.0f);
    EXPECT_EQ(doc.fit.pmode[3], 4.0f);
    EXPECT_EQ(doc.fit.pfrac[3], 0.4f);
    EXPECT_EQ(doc.fit.pmode[4], 0.0f);
    // Subpopulation 4, now in column 3, inherits 0.3; subpopulation 3, now in column 2,
    // gets column 2's old fixed fraction.
    EXPECT_EQ(doc.fit.pfix[2], 0.2f);
    EXPECT_EQ(doc.fit.pfix[3], 0.3f);
}

TEST(SubPopsEstimate, DispersionOfTheResidualAroundTheMode)
{
    SampleDoc doc = WithPops({});
    // AddBell with sigma 0.5 makes a bell whose spread the lognormal estimate recovers.
    AddBell(doc, 10, 2.0f, 0.5f);
    // The whole bell is non-rising away from its top: its standard deviation.
    EXPECT_NEAR(EstimateDispersion(doc, 2.0f), 0.5, 1e-3);
    // The fragmentation models take it as gamma: -1 + 0.1 / 0.49^2.
    doc.fit.imodel = kModelDunmor;
    // The two fragmentation models give the same estimate from the same residual.
    EXPECT_NEAR(EstimateDispersion(doc, 2.0f), -0.5835, 1e-3);
    doc.fit.imodel = kModelDunfra;
    EXPECT_NEAR(EstimateDispersion(doc, 2.0f), -0.5835, 1e-3);

    // A second bell beyond a valley is not part of the stretch.
    doc.fit.imodel = kModelLogNormal;
    SampleDoc two = doc;
    // The valley between the bells bounds the search, so each mode sees only its own bell, within
    // 0.01.
    AddBell(two, 10, 6.0f, 0.3f);
    EXPECT_NEAR(EstimateDispersion(two, 2.0f), 0.5, 0.01);
    EXPECT_NEAR(EstimateDispersion(two, 6.0f), 0.3, 0.01);

    // A very narrow residual gives a gamma at its cap.
    SampleDoc narrow = WithPops({}, kModelDunfra);
    // A single positive point is the narrowest possible residual; the Dunfra estimate is then
    // capped at exactly 5.
    narrow.fit.gsub[300] = 1;
    EXPECT_EQ(EstimateDispersion(narrow, narrow.fit.gphi[300]), 5.0f);
}

TEST(SubPopsEstimate, DispersionSearchNeverCoarserThanIndex180)
{
    SampleDoc doc = WithPops({});
    // The grid value at index 180 is checked first, so that the bell sits exactly on that point.
    const float phi180 = doc.fit.gphi[180];
    EXPECT_NEAR(phi180, -1.55, 1e-5);
    AddBell(doc, 10, phi180, 0.4f);
    AddBell(doc, 10, -6.0f, 0.3f);
    // The bell at -6 lies coarser than index 180. Modes there, and modes far off the grid at
    // either end, reproduce the index-180 result exactly, so that bell never counts.
    const float at180 = EstimateDispersion(doc, phi180);
    EXPECT_NEAR(at180, 0.4, 0.01);
    // Coarser modes, and modes beyond the grid, search around index 180.
    for (float m : {-6.0f, -3.0f, -40.0f, 60.0f}) EXPECT_EQ(EstimateDispersion(doc, m), at180) << m;
}

TEST(SubPopsEstimate, DispersionFailsWhereTheResidualIsNowherePositive)
{
    SampleDoc doc = WithPops({});
    // A residual that is negative everywhere gives the estimate nothing to measure, and it throws
    // RunError.
    AddBell(doc, -5, 2.0f, 0.5f);
    EXPECT_THROW(EstimateDispersion(doc, 2.0f), RunError);
}

TEST(SubPopsEstimate, ModeOfTheLargestThreePointSum)
{
    SampleDoc doc = WithPops({});  // nstep 20
    // An all-zero or all-negative residual gives mode 0.
    EXPECT_EQ(EstimateMode(doc), 0.0f);
    doc.fit.gsub.fill(-1);
    EXPECT_EQ(EstimateMode(doc), 0.0f);
    doc.fit.gsub.fill(0);
    doc.fit.gsub[300] = 5;
    doc.fit.gsub[320] = 5;   // sums of 10 at 300 and at 320: the first wins
    // The sums pair points nstep (20) apart. The isolated 9 gives at most 9 in any sum, below the
    // 10 reached at both 300 (0+5+5) and 320 (5+5+0).
    doc.fit.gsub[400] = 9;
    EXPECT_EQ(EstimateMode(doc), doc.fit.gphi[300]);
    // Index 0 reads as 0 at the coarse end.
    doc.fit.gsub.fill(0);
    // The candidate at 20 sums gsub[0], gsub[20] and gsub[40] to 1, and it comes before the equal
    // sum at 40.
    doc.fit.gsub[20] = 1;
    EXPECT_EQ(EstimateMode(doc), doc.fit.gphi[20]);
}

// The last candidate is one class width before the last grid point, on both grids: a residual
// only at the fine end of the grid puts the mode there.
TEST(SubPopsEstimate, ModeAtTheLastCandidate)
{
    for (const auto& [ndat, mode] : {std::pair{26, 14.5f}, std::pair{51, 15.25f}}) {
        SCOPED_TRACE(ndat);
        // Each grid is checked separately, with only its last point non-zero.
        SampleDoc doc = GridDoc(ndat);
        doc.fit.gsub.fill(0);
        doc.fit.gsub[kGridPoints] = 2;
        EXPECT_EQ(EstimateMode(doc), mode);
    }
}

TEST(SubPopsEntry, ModeInEmptyColumnAddsNextSubpopulation)
{
    // pfix[3] is preset to show that creating a subpopulation clears it.
    SampleDoc doc = WithPops({{1.0f, 0.5f, 0.4f}, {3.0f, 0.6f, 0.6f}});
    AddBell(doc, 10, 5.0f, 0.5f);
    doc.fit.pfix[3] = 0.7f;
    // The entry goes into column 5, but the new subpopulation takes the next free index, 3. Its
    // fraction starts at 1 and its dispersion is estimated from the bell at 5.
    const EntryResult r = ApplyEntry(doc, 1, 5, "5");
    EXPECT_EQ(r.status, EntryStatus::Refit);
    EXPECT_TRUE(r.created);
    EXPECT_EQ(doc.fit.npop, 3);
    EXPECT_EQ(doc.fit.pmode[3], 5.0f);
    EXPECT_EQ(doc.fit.pfrac[3], 1.0f);
    EXPECT_EQ(doc.fit.pfix[3], 0.0f);
    EXPECT_NEAR(doc.fit.pdisp[3], 0.5, 1e-3);
}

TEST(SubPopsEntry, DispersionInEmptyColumnAddsWithEstimatedMode)
{
    SampleDoc doc = WithPops({{1.0f, 0.5f, 1.0f}}, kModelDunmor);
    // A single positive point at 250 feeds the mode estimate, since only the dispersion is typed.
    doc.fit.gsub[250] = 3;
    EntryResult r = ApplyEntry(doc, 2, 2, "1.7");
    EXPECT_TRUE(r.created);
    EXPECT_EQ(doc.fit.npop, 2);
    EXPECT_EQ(doc.fit.pdisp[2], 1.7f);  // as typed, no conversion
    // A lone peak ties the sums at 230, 250 and 270: the first, one class coarser, wins.
    EXPECT_EQ(doc.fit.pmode[2], doc.fit.gphi[230]);
    EXPECT_EQ(doc.fit.pfrac[2], 1.0f);

    doc.fit.gsub.fill(0);
    // With a zero residual the mode estimate gives 0, and column 6 again becomes the next
    // subpopulation, index 3.
    r = ApplyEntry(doc, 2, 6, "0.4");
    EXPECT_EQ(doc.fit.npop, 3);
    EXPECT_EQ(doc.fit.pmode[3], 0.0f);
}

TEST(SubPopsEntry, FailedAddLeavesTheSubpopulationsAsTheyWere)
{
    SampleDoc doc = WithPops({{1.0f, 0.5f, 1.0f}});
    // The residual is negative everywhere, so the dispersion estimate for the add cannot succeed.
    doc.fit.gsub.fill(-0.5f);
    // Values left in slot 2 beforehand must survive the failed add, which shows that nothing is
    // written until the add succeeds.
    doc.fit.pmode[2] = 7;
    doc.fit.pfix[2] = 0.25f;
    const SampleDoc before = doc;
    const EntryResult r = ApplyEntry(doc, 1, 2, "4");
    EXPECT_EQ(r.status, EntryStatus::Failed);
    EXPECT_FALSE(r.created);
    ASSERT_TRUE(r.notice);
    EXPECT_EQ(r.notice->text,
              "Cannot add/edit subpopulation!\r\nTry decreasing fraction/dispersion of other "
              "subpopulations first.");
    EXPECT_EQ(r.notice->title, "Dunmor");
    EXPECT_EQ(r.notice->icon, MsgIcon::Exclamation);
    EXPECT_EQ(doc.fit.npop, 1);
    EXPECT_EQ(doc.fit.pmode, before.fit.pmode);
    EXPECT_EQ(doc.fit.pdisp, before.fit.pdisp);
    EXPECT_EQ(doc.fit.pfrac, before.fit.pfrac);
    EXPECT_EQ(doc.fit.pfix, before.fit.pfix);
}

TEST(SubPopsPopup, AddAtPointer)
{
    SampleDoc doc = WithPops({{1.0f, 0.5f, 1.0f}});
    AddBell(doc, 10, 4.0f, 0.5f);
    // The pointer phi is rounded into the entry text "4.00", and that text, not 4.004, becomes the
    // mode. The target is the first empty column, entered in the mode row.
    doc.show.phicur = 4.004f;
    PopupResult p = AddAtPointer(doc);
    EXPECT_EQ(p.entryText, "4.00");
    EXPECT_EQ(p.row, 1);
    EXPECT_EQ(p.col, 2);
    ASSERT_TRUE(p.entry);
    EXPECT_EQ(p.entry->status, EntryStatus::Refit);
    EXPECT_EQ(doc.fit.npop, 2);
    EXPECT_EQ(doc.fit.pmode[2], 4.0f);
    EXPECT_NEAR(doc.fit.pdisp[2], 0.5, 1e-3);

    // Nowhere positive around the pointer: the warning, npop unchanged.
    doc.fit.gsub.fill(0);
    // An all-zero residual makes the add fail with the warning.
    p = AddAtPointer(doc);
    EXPECT_EQ(p.entry->status, EntryStatus::Failed);
    EXPECT_EQ(doc.fit.npop, 2);

    // Six subpopulations: the averages column, no seventh.
    SampleDoc six = WithPops({{1, 0.5f, 0.1f}, {2, 0.5f, 0.1f}, {3, 0.5f, 0.1f},
                              {4, 0.5f, 0.1f}, {5, 0.5f, 0.1f}, {6, 0.5f, 0.1f}});
    // With six subpopulations the next column is the averages column, so the add meets its refusal
    // instead.
    AddBell(six, 10, 4.0f, 0.5f);
    six.show.phicur = 4;
    p = AddAtPointer(six);
    EXPECT_EQ(p.col, 7);
    EXPECT_EQ(p.entry->status, EntryStatus::NoRefit);
    EXPECT_EQ(p.entry->notice->text, "Cannot change this column");
    EXPECT_EQ(six.fit.npop, 6);
}

TEST(SubPopsPopup, DeleteAtPointer)
{
    SampleDoc doc = WithPops({{2.0f, 0.5f, 0.5f}, {2.08f, 0.5f, 0.3f}, {5.0f, 0.5f, 0.2f}});
    // 2.05 lies 0.05 from mode 2.0 and 0.03 from mode 2.08. The search still picks column 1, the
    // lower of the two, not the closer.
    doc.show.phicur = 2.05f;
    // Deletion is entered as text "0" in the fraction row, which reuses ApplyEntry's deletion
    // path.
    PopupResult p = DeleteAtPointer(doc, SubPopsContent(doc).cells[kRowMode]);
    EXPECT_EQ(p.entryText, "0");
    EXPECT_EQ(p.row, 4);
    EXPECT_EQ(p.col, 1);  // both within 0.1: the lower column
    ASSERT_TRUE(p.entry);
    EXPECT_TRUE(p.entry->deleted);
    EXPECT_EQ(doc.fit.npop, 2);
    EXPECT_EQ(doc.fit.pmode[1], 2.08f);

    // Nothing within 0.1 (strictly): the information box, the phi stays in the entry box.
    doc.show.phicur = 4.9f;
    p = DeleteAtPointer(doc, SubPopsContent(doc).cells[kRowMode]);
    EXPECT_EQ(p.entryText, "4.90");
    EXPECT_FALSE(p.entry);
    ASSERT_TRUE(p.notice);
    EXPECT_EQ(p.notice->text, "Subpopulation for deletion not found");
    EXPECT_EQ(p.notice->title, kProgramTitle);
    EXPECT_EQ(p.notice->icon, MsgIcon::Information);
    EXPECT_EQ(doc.fit.npop, 2);

    // The modes are taken as the table shows them, which may lag behind the parameters.
    auto shown = SubPopsContent(doc).cells[kRowMode];
    // Changing only the shown string moves the match to column 2 while the parameters still hold
    // 5.0.
    shown[2] = "4.95";
    p = DeleteAtPointer(doc, shown);
    EXPECT_EQ(p.col, 2);
    EXPECT_EQ(doc.fit.npop, 1);
}

// An added subpopulation goes through a real refit.
TEST(SubPopsEntry, AddThenRefit)
{
    SampleDoc doc = GridDoc(26);
    // Weights are split between the classes at phi 0 and phi 5, and the single starting
    // subpopulation covers only the first, which leaves a residual near phi 5.
    doc.data.wt[11] = 50;   // phi 0
    doc.data.wt[16] = 50;   // phi 5
    doc.data.wtot = 100;
    doc.fit.imodel = kModelLogNormal;
    doc.fit.npop = 1;
    doc.fit.pmode[1] = 0;
    doc.fit.pdisp[1] = 0.5f;
    RecordingReporter rep;
    // CalculateCore and a first FitCore set up the residual that the pointer add estimates from.
    CalculateCore(doc, rep);
    ASSERT_EQ(FitCore(doc, rep).status, FitStatus::Ok);

    doc.show.phicur = 4.5f;
    const PopupResult p = AddAtPointer(doc);
    ASSERT_EQ(p.entry->status, EntryStatus::Refit);
    EXPECT_EQ(doc.fit.npop, 2);
    // The new dispersion comes from the residual around phi 4.5, not from a typed value.
    EXPECT_GT(doc.fit.pdisp[2], 0.1f);
    ASSERT_EQ(FitCore(doc, rep).status, FitStatus::Ok);
    // The refit after the add raises no message box, and the two fractions sum to about 1.
    EXPECT_TRUE(rep.boxes.empty());
    EXPECT_NEAR(doc.fit.pfrac[1] + doc.fit.pfrac[2], 1.0, 0.05);
    const SubPopsResult r = SubPops(doc);
    // The mode is shown as entered, and SubPops turns on the show flag of the new column.
    EXPECT_EQ(r.table.cells[1][2], "4.50");
    EXPECT_EQ(doc.show.bshowpop[2], 1);
}

}  // namespace
