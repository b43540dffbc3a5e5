#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "TestDocs.h"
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
    for (int i = 1; i <= 26; ++i) doc.wt[i] = first + i;
    doc.title = "T";
    return DataFileText(doc);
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
    for (int i = 1; i <= 26; ++i) EXPECT_NEAR(doc.wt[i], (i + 3.0 * (10 + i)) / total * 100, 1e-4);
    EXPECT_NEAR(doc.wtot, 100, 1e-3);
    EXPECT_EQ(doc.cumwt[26], doc.wtot);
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
    EXPECT_EQ(doc.wt, added.wt);
    EXPECT_EQ(doc.phi, added.phi);
    EXPECT_EQ(doc.title, "T");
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
    EXPECT_EQ(doc.wt, added.wt);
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
    EXPECT_EQ(zero.wtot, 0.0f);
    // A sum beyond the single range: "Overflow", the weights as added.
    SampleDoc big = test::GridDoc(26);
    big.wt[1] = big.wt[2] = 3e38f;
    try {
        FinishComposite(big);
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.Description(), "Overflow");
    }
    EXPECT_EQ(big.wt[2], 3e38f);
}

TEST(Composite, DroppedSetUpIsTheEmptySampleOfItsGrid)
{
    SampleDoc file = test::GridDoc(51);
    file.wt[20] = 3;
    file.title = "T";
    SampleDoc doc = test::GridDoc(51);
    AddCompositeFile(doc, TempFile("a.sdh", DataFileText(file)), 2);
    doc.phi[3] = 99;  // labels of a file of another layout
    doc.ncomp = 1;
    DropComposite(doc);
    const SampleDoc empty = test::GridDoc(51);
    EXPECT_EQ(doc.wt, empty.wt);
    EXPECT_EQ(doc.phi, empty.phi);
    EXPECT_EQ(doc.cumwt, empty.cumwt);
    EXPECT_EQ(doc.wtot, 0.0f);
    EXPECT_EQ(doc.title, "");
    EXPECT_EQ(doc.sample, "");
    EXPECT_EQ(doc.ncomp, 0);
    // Before any grid was chosen the reset document stays as it is.
    SampleDoc none;
    DropComposite(none);
    EXPECT_EQ(none.ndat, 0);
}

}  // namespace
