// The reset and the class options of the main window.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalBlocker>

#include "common/Format.h"
#include "frmMain_Fixture.h"
#include "sample/ClassGrid.h"

using namespace dunmor;

namespace {

// Fixture for resetting the document and switching its class option; each test starts the window,
// then sets the coarse-bin label to -3 so that Clear has a known value to read back.
class MainDocument : public test::MainWindowTest {
protected:
    // The coarse bin that the reset keeps, as its label shows it.
    void AddEditControls(frmMain& w) { w.edit().labCoarse->setText("-3"); }
    // Gives each class from 1 to ndat the weight chosen for its index, then rebuilds the totals so
    // that wtot and cumwt agree with the new weights.
    static void Fill(SampleDoc& doc, float (*weight)(int))
    {
        for (int i = 1; i <= doc.data.ndat; ++i) doc.data.wt[i] = weight(i);
        RebuildTotals(doc);
    }
};

TEST_F(MainDocument, ClearResetsTheControls)
{
    frmMain& w = Start();
    AddEditControls(w);
    w.mnuFileNew->trigger();
    // Only class 20 gets a weight (3), so the sample is not empty when Clear runs.
    Fill(w.doc, [](int i) { return i == 20 ? 3.0f : 0.0f; });
    w.edit().titleBox->setText("Title");
    w.chkTare->setEnabled(true);
    {
        // Ticked as a tare file in use leaves it, without running Edit > Tare File.
        const QSignalBlocker quiet(w.chkTare);
        w.chkTare->setChecked(true);
    }
    for (QAction* a : {w.mnuFileSaveAsSpline, w.mnuFileCopy, w.mnuAnalyze, w.mnuEditTare}) a->setEnabled(true);
    w.edit().opFull->setEnabled(false);
    // Fit and run settings are given values to show that Clear keeps them, while phiorg is set to
    // 0 to show that Clear takes it back from the label.
    w.doc.fit.md = 1.5f;
    w.doc.run.ierropt = 1;
    w.doc.show.phiorg = 0;

    // Runs the reset with data, a title, a ticked tare box and enabled menus all in place.
    w.Clear();

    EXPECT_EQ(w.doc.data.ndat, 0);
    EXPECT_EQ(w.doc.data.wtot, 0);
    EXPECT_EQ(w.doc.show.phiorg, -3);  // from the coarse-bin label
    EXPECT_EQ(w.doc.fit.md, 1.5f);
    EXPECT_EQ(w.doc.run.ierropt, 1);
    EXPECT_TRUE(w.frEdit->isHidden());
    EXPECT_TRUE(w.frCalc->isHidden());
    // The three class options end up unselected and enabled again, even though Full Phi was
    // disabled before the reset.
    for (QRadioButton* o : {w.edit().opHalf, w.edit().opFull, w.edit().opNon}) {
        EXPECT_FALSE(o->isChecked()) << o->objectName().toStdString();
        EXPECT_TRUE(o->isEnabled()) << o->objectName().toStdString();
    }
    EXPECT_FALSE(w.chkTare->isEnabled());
    EXPECT_FALSE(w.chkTare->isChecked());
    EXPECT_EQ(w.edit().titleBox->text(), "");
    // Save is disabled after the boxes were emptied (whose handlers enabled it).
    for (QAction* a : {w.mnuFileSave, w.mnuFileSaveAsSpline, w.mnuFileOpenParam, w.mnuFileSaveAsParam,
                       w.mnuFileCopy, w.mnuAnalyze, w.mnuEditTare})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(MainDocument, OptionsOnAnEmptySample)
{
    frmMain& w = Start();
    AddEditControls(w);
    w.Clear();
    // A tare file name is set before the switch, to show that choosing a standard option clears
    // it.
    w.doc.data.tarefile = "/x/a.tar";
    w.edit().opFull->setChecked(true);  // the handler runs on becoming selected
    EXPECT_EQ(w.doc.data.ndat, 26);
    // The fit grid has 521 points from -10.5 to 15.5, so its step is 26 / 520 = 0.05 phi.
    EXPECT_FLOAT_EQ(w.doc.fit.gphi[1], -10.5f);
    EXPECT_FLOAT_EQ(w.doc.fit.gphi[521], 15.5f);
    EXPECT_TRUE(w.chkTare->isEnabled());
    EXPECT_EQ(w.doc.data.tarefile, "");
    EXPECT_FALSE(w.frEdit->isHidden());
    EXPECT_TRUE(w.edit().opHalf->isEnabled());

    w.edit().opHalf->setChecked(true);
    EXPECT_EQ(w.doc.data.ndat, 51);
    // A half class spans 0.5 phi, which is 10 grid steps of 0.05.
    EXPECT_EQ(w.doc.data.nstep, 10);
    EXPECT_FLOAT_EQ(w.doc.fit.gphi[1], -10.25f);
    EXPECT_FLOAT_EQ(w.doc.fit.gphi[521], 15.75f);
    EXPECT_TRUE(w.chkTare->isEnabled());

    // Non Standard keeps the 51 half classes and leaves the grid alone, but it disables the tare
    // box.
    w.edit().opNon->setChecked(true);
    EXPECT_EQ(w.doc.data.ndat, 51);
    EXPECT_FALSE(w.chkTare->isEnabled());
    EXPECT_FLOAT_EQ(w.doc.fit.gphi[1], -10.25f);  // the grid is left alone
    EXPECT_TRUE(w.edit().opFull->isEnabled());
}

TEST_F(MainDocument, FullFromHalfWithData)
{
    frmMain& w = Start();
    AddEditControls(w);
    w.mnuFileNew->trigger();
    // Weights are i % 7, so class 1 weighs 1 and classes 50 and 51 weigh 1 and 2.
    Fill(w.doc, [](int i) { return static_cast<float>(i % 7); });
    const float total = w.doc.data.wtot;
    w.chkTare->setEnabled(true);
    w.doc.data.tarefile = "/x/half.tar";
    w.edit().opFull->setChecked(true);
    EXPECT_EQ(w.doc.data.ndat, 26);
    // Half classes 1 and 2 map to full classes 1 and 2, so full class 1 gets half class 1 alone.
    EXPECT_EQ(w.doc.data.wt[1], 1);                 // class -10 alone
    EXPECT_EQ(w.doc.data.wt[26], 50 % 7 + 51 % 7);  // 14.5 and 15
    // Merging classes moves weight between classes without changing the total.
    EXPECT_EQ(w.doc.data.wtot, total);
    EXPECT_FALSE(w.edit().opHalf->isEnabled());
    EXPECT_FALSE(w.edit().opNon->isEnabled());
    EXPECT_FALSE(w.chkTare->isEnabled());
    EXPECT_EQ(w.doc.data.tarefile, "");
}

TEST_F(MainDocument, HalfFromFullWithData)
{
    frmMain& w = Start();
    AddEditControls(w);
    w.Clear();
    w.edit().opFull->setChecked(true);
    // A peak over classes 9 to 16 with weights 6, 7, 8, 9, 10, 9, 8, 7, which sum to 64.
    Fill(w.doc, [](int i) { return i >= 9 && i <= 16 ? static_cast<float>(10 - std::abs(i - 13)) : 0.0f; });
    ASSERT_GT(w.doc.data.wtot, 0);
    EXPECT_FALSE(w.mnuFileSaveAsSpline->isEnabled());
    w.edit().opHalf->setChecked(true);
    EXPECT_EQ(w.doc.data.ndat, 51);
    EXPECT_EQ(w.doc.data.nstep, 10);
    EXPECT_EQ(w.doc.data.phioff, -0.25f);
    // Half class i sits at phi -10 + 0.5 (i - 1), so class 51 is at phi 15.
    for (int i = 1; i <= 51; ++i) EXPECT_EQ(w.doc.data.phi[i], -10 + 0.5f * (i - 1));
    // Half class i takes half the curve at its coarse end, grid point 1 + 10 (i - 1).
    EXPECT_EQ(w.doc.data.wt[25], w.doc.fit.gwt[241] * 0.5f);
    EXPECT_NEAR(w.doc.data.wtot, 100, 1.5);
    // The total comes from the fitted curve, so it is close to 100 but not exactly 100.
    EXPECT_NE(w.doc.data.wtot, 100);
    // The last cumulative weight has to equal the total.
    EXPECT_EQ(w.doc.data.cumwt[51], w.doc.data.wtot);
    // The edit view opened after the conversion shows the total of the new classes.
    EXPECT_EQ(w.edit().labTotal->text(), QString::fromStdString("Total: " + Format(w.doc.data.wtot, "0.000") + " Wt%"));
    // Save As Spline is disabled before the conversion and enabled after it.
    EXPECT_TRUE(w.mnuFileSaveAsSpline->isEnabled());
    EXPECT_FALSE(w.edit().opFull->isEnabled());
    EXPECT_TRUE(dialogs().shown().empty());
}

}  // namespace
