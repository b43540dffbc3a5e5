// Random damage to valid files: every reader must stay within its arrays and keep its
// document consistent, whatever the bytes.
#include <gtest/gtest.h>

#include <random>

#include "TestDocs.h"
#include "common/RunError.h"
#include "common/SafeFile.h"
#include "sample/DataFile.h"
#include "sample/SplineFile.h"
#include "sample/TareFile.h"

using namespace dunmor;

namespace {

// Applies 1 to 8 random edits: overwriting a character, inserting one, erasing up to 20
// characters, or cutting the text at a random place. The loop stops once the text is empty,
// because rng() % text.size() needs a non-zero size.
std::string Mutate(std::string text, std::mt19937& rng)
{
    // Edits draw only from this set, so damaged files still look like numeric text with commas,
    // quotes and line ends.
    static const std::string alphabet = ",\"\r\n -.eE0123456789x9e99";
    int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        size_t at = rng() % text.size();
        switch (rng() % 4) {
        case 0: text[at] = alphabet[rng() % alphabet.size()]; break;
        case 1: text.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
        case 2: text.erase(at, 1 + rng() % 20); break;
        case 3: text.resize(at); break;
        }
    }
    return text;
}

TEST(ReaderFuzz, DamagedFilesAreReadSafely)
{
    SampleDoc seed = test::GridDoc(51);
    for (int i = 1; i <= 51; ++i) seed.data.wt[i] = 0.37f * i;
    seed.fit.imodel = 3;
    seed.fit.npop = 3;
    for (int k = 1; k <= 3; ++k) {
        seed.fit.pmode[k] = k;
        seed.fit.pdisp[k] = -0.5f * k;
        seed.fit.pfrac[k] = 0.3f;
    }
    seed.show.bshowdat = 1;
    for (int j = 1; j <= kGridPoints; ++j) seed.fit.gwt[j] = 0.1f * (j % 17);
    const std::string seeds[] = {DataFileText(seed), ParameterFileText(seed), SplineFileText(seed),
                                 DefaultTareFileText(51)};
    // A fixed seed makes every run apply the same damage, so a failure repeats.
    std::mt19937 rng(12345);
    for (int round = 0; round < 1500; ++round) {
        // Rounds cycle through data, parameter, spline and tare texts, and each damaged text goes
        // to every reader, whatever its origin.
        const std::string text = Mutate(seeds[round % 4], rng);
        for (int ndat : {26, 51}) {
            SampleDoc doc = test::GridDoc(ndat);
            ReadDataText(doc, text);
            ASSERT_GE(doc.fit.npop, 0);
            ASSERT_LE(doc.fit.npop, kMaxPops);
            SampleDoc spline = test::GridDoc(ndat);
            ReadSplineText(spline, text);
            ASSERT_LE(spline.fit.npop, kMaxPops);
            ASSERT_GE(spline.fit.npop, 0);
            SampleDoc par = test::GridDoc(ndat);
            // Only a RunError is tolerated here. Whether or not the reader throws, npop must stay
            // within 0 to kMaxPops.
            try {
                ReadParameterText(par, text);
            } catch (const RunError&) {
            }
            ASSERT_LE(par.fit.npop, kMaxPops);
            ASSERT_GE(par.fit.npop, 0);
        }
        TareReadResult tare = ReadTareText(text, 51);
        // Told of 51 classes, the tare reader must never return more rows.
        ASSERT_LE(tare.rows.size(), 51u);
    }
}

}  // namespace
