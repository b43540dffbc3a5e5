#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "TestDocs.h"
#include "analysis_support.h"
#include "common/AppInfo.h"
#include "common/FieldReader.h"
#include "common/RunError.h"
#include "common/SafeFile.h"
#include "sample/Composite.h"
#include "sample/DataFile.h"

using namespace dunmor;

namespace {

std::string TempFile(const std::string& name, const std::string& text)
{
    std::string path = test::TempPath(name);
    WriteWholeFile(path, text);
    return path;
}

std::string FullFile(float first)
{
    SampleDoc doc = test::GridDoc(26);
    for (int i = 1; i <= 26; ++i) doc.data.wt[i] = first + i;
    doc.data.title = "T";
    return DataFileText(doc);
}

std::string HalfFile(float first)
{
    SampleDoc doc = test::GridDoc(51);
    for (int i = 1; i <= 51; ++i) doc.data.wt[i] = first + i;
    doc.data.title = "H";
    return DataFileText(doc);
}

// The files of a set-up as its dialogs hand them over: each offered, then read when taken (a
// weighted one once its weight is given).
struct Chosen {
    std::string name, path;
    float weight = 1;
};

void RunSetUp(SampleDoc& doc, dunmor::testing::RecordingReporter& rep, const std::vector<Chosen>& files)
{
    for (const Chosen& f : files) {
        switch (OfferCompositeFile(doc, f.path, f.name, rep)) {
        case CompositeOffer::Refused:
            break;
        case CompositeOffer::WeightWanted:
            WeighCompositeFile(doc, f.path, f.weight);
            AddCompositeFile(doc, f.path, f.weight);
            break;
        case CompositeOffer::Taken:
            AddCompositeFile(doc, f.path, 1);
            break;
        }
    }
}

// Both set-ups over the same choices: data files of the grid of the first, a file of the other
// grid and one that is no data file, each refused with its report and nothing of it taken; the
// list, the count, the grid and the weights of the files taken; the finished composite named.
TEST(Composite, SetUpTakesDataFilesOfOneGrid)
{
    const Chosen a{"a.sdf", TempFile("a.sdf", FullFile(0)), 1};
    const Chosen half{"h.sdh", TempFile("h.sdh", HalfFile(0)), 9};
    const Chosen letter{"letter.sdf", TempFile("letter.sdf", "Dear Ann,\r\nthe samples came today.\r\n"), 9};
    const Chosen b{"b.sdf", TempFile("b.sdf", FullFile(10)), 3};
    struct Case {
        int icomp;
        const char* list;
        float bTimes;
    };
    for (const Case& c : {Case{0, "a.sdf   b.sdf   ", 1}, Case{1, "a.sdf=1.00   b.sdf=3.00   ", 3}}) {
        SCOPED_TRACE(c.icomp);
        SampleDoc doc;
        ClearDocument(doc);
        StartComposite(doc, c.icomp == 1);
        dunmor::testing::RecordingReporter rep;
        RunSetUp(doc, rep, {a, half, letter, b});
        EXPECT_EQ(doc.run.complist, c.list);
        EXPECT_EQ(doc.run.ncomp, 2);
        EXPECT_EQ(doc.run.icomp, c.icomp);
        EXPECT_EQ(doc.data.ndat, 26);
        EXPECT_EQ(doc.data.nstep, 20);
        EXPECT_EQ(doc.data.phioff, -0.5f);
        ASSERT_EQ(rep.boxes.size(), 2u);
        EXPECT_EQ(rep.boxes[0].text, "h.sdh is a half-phi data file and cannot be added to a composite of full-phi data.");
        EXPECT_EQ(rep.boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(rep.boxes[1].text, "CompData error: This file is not a data file.");
        EXPECT_EQ(rep.boxes[1].icon, MsgIcon::Information);
        for (const dunmor::testing::Box& box : rep.boxes) {
            EXPECT_EQ(box.title, kProgramTitle);
            EXPECT_EQ(box.buttons, MsgButtons::OK);
        }
        EXPECT_EQ(doc.data.wtot, 0.0f);  // running sums until the composite is finished
        for (int i = 1; i <= 26; ++i) EXPECT_EQ(doc.data.wt[i], i + c.bTimes * (10 + i)) << i;
        FinishComposite(doc);
        EXPECT_EQ(doc.data.title, "Composite");
        EXPECT_EQ(doc.data.sample, "Sample");
        EXPECT_NEAR(doc.data.wtot, 100, 1e-3);
    }
}

// The grid comes from the name of the file taken first, whatever grid was selected before; a
// weighted file waits on the list by its name alone, neither counted nor its grid chosen until
// its weight is given.
TEST(Composite, GridOfTheFirstFileTaken)
{
    const std::string other = TempFile("b.dat", HalfFile(2));  // not ".sdf": half phi
    for (int icomp : {0, 1}) {
        SCOPED_TRACE(icomp);
        SampleDoc doc = test::GridDoc(26);
        StartComposite(doc, icomp == 1);
        dunmor::testing::RecordingReporter rep;
        const CompositeOffer offer = OfferCompositeFile(doc, other, "b.dat", rep);
        if (icomp == 1) {
            EXPECT_EQ(offer, CompositeOffer::WeightWanted);
            EXPECT_EQ(doc.run.complist, "b.dat");
            EXPECT_EQ(doc.run.ncomp, 0);
            EXPECT_EQ(doc.data.ndat, 26);
            WeighCompositeFile(doc, other, 2.5f);
            EXPECT_EQ(doc.run.complist, "b.dat=2.50   ");
        } else {
            EXPECT_EQ(offer, CompositeOffer::Taken);
            EXPECT_EQ(doc.run.complist, "b.dat   ");
        }
        EXPECT_TRUE(rep.boxes.empty());
        EXPECT_EQ(doc.run.ncomp, 1);
        EXPECT_EQ(doc.data.ndat, 51);
        EXPECT_EQ(doc.data.nstep, 10);
        EXPECT_EQ(doc.data.phioff, -0.25f);
        AddCompositeFile(doc, other, 2);
        EXPECT_EQ(doc.data.wt[51], 2 * (2.0f + 51));
        EXPECT_EQ(doc.data.title, "H");
    }
}

TEST(Composite, WeightedSumNormalised)
{
    SampleDoc doc = test::GridDoc(26);
    AddCompositeFile(doc, TempFile("a.sdf", FullFile(0)), 1);
    AddCompositeFile(doc, TempFile("b.sdf", FullFile(10)), 3);
    AddCompositeFile(doc, TempFile("c.sdf", FullFile(5)), 0);  // a weight of 0 adds nothing
    double total = 0;
    for (int i = 1; i <= 26; ++i) total += i + 3.0 * (10 + i);
    FinishComposite(doc);
    for (int i = 1; i <= 26; ++i) EXPECT_NEAR(doc.data.wt[i], (i + 3.0 * (10 + i)) / total * 100, 1e-4);
    EXPECT_NEAR(doc.data.wtot, 100, 1e-3);
    EXPECT_EQ(doc.data.cumwt[26], doc.data.wtot);
    EXPECT_EQ(CompositeCaption(3), "Composite of 3 samples");
}

TEST(Composite, GridByExtensionAndFailures)
{
    EXPECT_EQ(CompositeGridOf("/x/A.SDF"), 26);
    EXPECT_EQ(CompositeGridOf("/x/a.sdh"), 51);
    EXPECT_EQ(CompositeGridOf("/x/a.txt"), 51);

    SampleDoc doc = test::GridDoc(26);
    AddCompositeFile(doc, TempFile("a.sdf", FullFile(0)), 1);
    const SampleDoc added = doc;
    try {
        AddCompositeFile(doc, TempFile("old.sdf", "\"t\",\"s\"\r\n-3,1\r\n-2,2\r\n"), 1);
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(CompositeErrorText(e), "CompData error: Input past end of file\r\nData file likely of old "
                                         "format.\r\nCorrect it by opening it and the saving it.");
    }
    // A file that fails adds nothing of itself.
    EXPECT_EQ(doc.data.wt, added.data.wt);
    EXPECT_EQ(doc.data.phi, added.data.phi);
    EXPECT_EQ(doc.data.title, "T");
    // A file that is not a data file is told before anything is read from it; one that
    // cannot be read is left to the reading.
    const std::string letter = TempFile("letter.sdf", "Dear Ann,\r\nthe samples came today.\r\n");
    for (auto check : {std::function<void()>([&] { CheckCompositeFile(letter); }),
                       std::function<void()>([&] { AddCompositeFile(doc, letter, 1); })}) {
        try {
            check();
            FAIL();
        } catch (const RunError& e) {
            EXPECT_EQ(CompositeErrorText(e), "CompData error: This file is not a data file.");
        }
    }
    EXPECT_EQ(doc.data.wt, added.data.wt);
    EXPECT_NO_THROW(CheckCompositeFile("/no/such/dir/x.sdf"));
    EXPECT_NO_THROW(CheckCompositeFile(TempFile("empty.sdf", "")));
    try {
        AddCompositeFile(doc, "/no/such/dir/x.sdf", 1);
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(CompositeErrorText(e), "CompData error: Path not found");
    }
    SampleDoc zero = test::GridDoc(26);
    EXPECT_THROW(FinishComposite(zero), RunError);
    EXPECT_EQ(zero.data.wtot, 0.0f);
    EXPECT_EQ(zero.data.title, "Composite");  // named all the same
    EXPECT_EQ(zero.data.sample, "Sample");
    // A sum beyond the single range: "Overflow", the weights as added.
    SampleDoc big = test::GridDoc(26);
    big.data.wt[1] = big.data.wt[2] = 3e38f;
    try {
        FinishComposite(big);
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.Description(), "Overflow");
    }
    EXPECT_EQ(big.data.wt[2], 3e38f);
}

TEST(Composite, DroppedSetUpIsTheEmptySampleOfItsGrid)
{
    SampleDoc file = test::GridDoc(51);
    file.data.wt[20] = 3;
    file.data.title = "T";
    SampleDoc doc = test::GridDoc(51);
    AddCompositeFile(doc, TempFile("a.sdh", DataFileText(file)), 2);
    doc.data.phi[3] = 99;  // labels of a file of another layout
    doc.run.ncomp = 1;
    DropComposite(doc);
    const SampleDoc empty = test::GridDoc(51);
    EXPECT_EQ(doc.data.wt, empty.data.wt);
    EXPECT_EQ(doc.data.phi, empty.data.phi);
    EXPECT_EQ(doc.data.cumwt, empty.data.cumwt);
    EXPECT_EQ(doc.data.wtot, 0.0f);
    EXPECT_EQ(doc.data.title, "");
    EXPECT_EQ(doc.data.sample, "");
    EXPECT_EQ(doc.run.ncomp, 0);
    // Before any grid was chosen the reset document stays as it is.
    SampleDoc none;
    DropComposite(none);
    EXPECT_EQ(none.data.ndat, 0);
}

}  // namespace
