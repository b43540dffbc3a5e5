/*
 * Builds one sample from several data files. StartComposite sets the weighted mode and a zero
 * count. Each chosen file goes through OfferCompositeFile, which checks that it reads as a data
 * file and matches the grid of the files already taken, then lists its name on complist. In
 * weighted mode the file is counted only once WeighCompositeFile gives its weight.
 * AddCompositeFile adds each file's weights times a multiplier. FinishComposite names the result
 * and scales it to percent, while DropComposite returns the document to an empty sample.
 */
#include "sample/Composite.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/AppInfo.h"
#include "common/ErrorReport.h"
#include "common/FieldReader.h"
#include "common/Format.h"
#include "common/RunError.h"
#include "sample/ClassGrid.h"
#include "sample/DataFile.h"

namespace dunmor {

int CompositeGridOf(const std::string& path)
{
    // A name shorter than four characters is compared whole, so it counts as a 51-class file.
    std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    // For example, "A.SDF" gives ".sdf" and so 26, while "a.sdh" gives 51.
    return tail == ".sdf" ? 26 : 51;
}

namespace {

void CheckDataText(std::string_view text, int ndat)
{
    // A separate document takes the trial read, so checking never changes the caller's sample.
    SampleDoc probe;
    if (ndat == 26) SetUpFullPhi(probe);
    else SetUpHalfPhi(probe);
    if (!ReadDataText(probe, text).Recognised()) throw RunError(kNotDataFile);
}

}  // namespace

void CheckCompositeFile(const std::string& path)
{
    std::string text;
    try {
        text = ReadWholeFile(path);
    } catch (const RunError&) {
        // An unreadable file passes here; AddCompositeFile later fails on it with the reason.
        return;
    }
    CheckDataText(text, CompositeGridOf(path));
}

namespace {

const char* GridName(int ndat) { return ndat == 26 ? "full-phi" : "half-phi"; }

// A file listed for the composite counted, and the grid its name gives set up; the classes read
// so far stay.
void TakeCompositeFile(SampleDoc& doc, const std::string& path)
{
    doc.run.ncomp += 1;
    if (CompositeGridOf(path) == 26) {
        doc.data.ndat = 26;
        doc.data.nstep = 20;
        doc.data.phioff = -0.5f;
    } else {
        doc.data.ndat = 51;
        doc.data.nstep = 10;
        doc.data.phioff = -0.25f;
    }
}

}  // namespace

void StartComposite(SampleDoc& doc, bool weighted)
{
    doc.run.icomp = weighted ? 1 : 0;
    doc.run.ncomp = 0;
}

CompositeOffer OfferCompositeFile(SampleDoc& doc, const std::string& path, const std::string& name,
                                  Reporter& reporter)
{
    // A file of another kind is refused before anything of it is taken.
    try {
        CheckCompositeFile(path);
    } catch (const RunError& e) {
        reporter.Message(CompositeErrorText(e), kProgramTitle, MsgIcon::Information, MsgButtons::OK);
        return CompositeOffer::Refused;
    }
    // The classes of files of another grid cannot be added to the ones read.
    const int grid = CompositeGridOf(path);
    // The first file taken (ncomp 0) fixes the grid, and every later file must match its ndat.
    if (doc.run.ncomp > 0 && grid != doc.data.ndat) {
        reporter.Message(name + " is a " + GridName(grid) + " data file and cannot be added to a composite of " +
                             GridName(doc.data.ndat) + " data.",
                         kProgramTitle, MsgIcon::Exclamation, MsgButtons::OK);
        return CompositeOffer::Refused;
    }
    if (doc.run.icomp == 1) {
        // No blanks are added yet: WeighCompositeFile appends "=", the weight and the blanks after
        // this name.
        doc.run.complist += name;
        return CompositeOffer::WeightWanted;
    }
    doc.run.complist += name + "   ";
    TakeCompositeFile(doc, path);
    return CompositeOffer::Taken;
}

void WeighCompositeFile(SampleDoc& doc, const std::string& path, float weight)
{
    doc.run.complist += "=" + Format(weight, "0.00") + "   ";
    TakeCompositeFile(doc, path);
}

void AddCompositeFile(SampleDoc& doc, const std::string& path, float multiplier)
{
    const std::string text = ReadWholeFile(path);
    CheckDataText(text, doc.data.ndat);
    // Read whole before anything is taken: a file that ends too early adds nothing.
    FieldReader in = FieldReader::Over(text);
    std::string title = in.ReadText();
    std::string sample = in.ReadText();
    // The records go into copies, and the document takes them only after all ndat pairs have been
    // read. If ReadSingle throws partway, nothing is added.
    auto phi = doc.data.phi;
    auto wt = doc.data.wt;
    for (int i = 1; i <= doc.data.ndat; ++i) {
        float x = in.ReadSingle();
        float w = in.ReadSingle();
        phi[i] = x;
        // Weights accumulate across files, but phi is overwritten, so the last file's labels stay.
        wt[i] += w * multiplier;
    }
    doc.data.title = std::move(title);
    doc.data.sample = std::move(sample);
    doc.data.phi = phi;
    doc.data.wt = wt;
}

void DropComposite(SampleDoc& doc)
{
    doc.data.wt.fill(0);
    doc.data.cumwt.fill(0);
    doc.data.wtot = 0;
    doc.data.title.clear();
    doc.data.sample.clear();
    doc.run.ncomp = 0;
    // Any ndat other than 26 or 51 leaves the grid as it stands.
    if (doc.data.ndat == 26) SetUpFullPhi(doc);
    else if (doc.data.ndat == 51) SetUpHalfPhi(doc);
}

std::string CompositeErrorText(const RunError& error)
{
    std::string text = ErrorTextInline("CompData", error.Description());
    // Only an end-of-file failure gets the extra lines about the older layout.
    if (dynamic_cast<const EndOfFileError*>(&error))
        text += "\r\nData file likely of old format.\r\nCorrect it by opening it and the saving it.";
    return text;
}

void FinishComposite(SampleDoc& doc)
{
    doc.data.title = "Composite";
    doc.data.sample = "Sample";
    float sum = 0;
    for (int i = 1; i <= doc.data.ndat; ++i) sum += doc.data.wt[i];
    // A sum beyond the single range cannot be normalised: the weights stay as added.
    if (!std::isfinite(sum)) {
        RebuildTotals(doc);
        // The totals are rebuilt before the throw, so wtot and cumwt match the unscaled weights.
        throw RunError(kOverflow);
    }
    bool divided = sum != 0;
    // For example, weights 2, 6 and 2 sum to 10 and become 20, 60 and 20, giving wtot 100.
    if (divided)
        for (int i = 1; i <= doc.data.ndat; ++i) doc.data.wt[i] = doc.data.wt[i] * 100 / sum;
    RebuildTotals(doc);
    // This is thrown after the rebuild, so the zero totals are already consistent.
    if (!divided) throw RunError(kDivisionByZero);
}

std::string CompositeCaption(int ncomp) { return "Composite of " + std::to_string(ncomp) + " samples"; }

}  // namespace dunmor
