/*
 * Lays out a printed picture from the typed margin and scale texts. First the left and top texts
 * are clamped between the printer's least margin and the paper size less one inch. Then it decides
 * whether the width or the height limits the picture, sizes the image by fitting or by the typed
 * percent, places it by centring or by the margins, and writes back the margins and the scale it
 * settled on. Each step runs through Attempt, so a RunError leaves that step's field as copied
 * from the previous layout while later steps still run. The write lambda keeps the local texts and
 * the writes list in step, so later steps read what was just written.
 */
#include "output/PrintLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/CheckedArithmetic.h"
#include "common/Format.h"
#include "common/NumVal.h"
#include "common/RunError.h"

namespace dunmor {

namespace {

// One step of the layout: a failure ends that step only, leaving what it would have set.
template <class F>
void Attempt(F&& step)
{
    // Only RunError is swallowed; any other exception still leaves LayOutPrint.
    try {
        step();
    } catch (const RunError&) {
    }
}

}  // namespace

std::optional<std::string> RaiseMargin(const std::string& text, float least)
{
    // The empty check raises an empty text whatever NumVal makes of it; for example "0.1" with
    // least 0.25 gives 0.25 in the "0.00" pattern.
    if (text.empty() || NumVal(text) < least) return Format(static_cast<double>(least), "0.00");
    return std::nullopt;
}

std::optional<std::string> LowerMargin(const std::string& text, double most)
{
    if (NumVal(text) > most) return Format(most, "0.00");
    return std::nullopt;
}

int RoundTwips(double twips)
{
    // NaN and infinity cannot be range-checked meaningfully, so they are rejected first.
    if (!std::isfinite(twips)) throw RunError(kOverflow);
    const double r = std::nearbyint(twips);  // the default rounding mode rounds halves to even
    // The range is checked on the double before the cast, since casting an out-of-range double to
    // int is undefined; for example 2.5 rounds to 2 and 3.5 to 4.
    if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min()) throw RunError(kOverflow);
    return static_cast<int>(r);
}

PrintLayoutResult LayOutPrint(const PrintLayoutInput& in)
{
    PrintLayoutResult r;
    // Starting from the previous layout lets a failed step keep its old value; printw and printh
    // come only from here and are never changed.
    r.layout = in.previous;
    PrintLayout& L = r.layout;
    std::string left = in.left, top = in.top, scale = in.scale;
    auto write = [&](PrintBox box, std::string& text, const std::optional<std::string>& to) {
        if (!to) return;
        text = *to;
        r.writes.push_back({box, *to});
    };

    // The margins may go up to the paper less one inch.
    Attempt([&] { write(PrintBox::Left, left, RaiseMargin(left, in.minLeft)); });
    // Lowering runs after raising, so when the least margin exceeds the paper less one inch the
    // lower bound wins and both texts are recorded.
    Attempt([&] { write(PrintBox::Left, left, LowerMargin(left, in.paperWidth - 1)); });
    Attempt([&] { write(PrintBox::Top, top, RaiseMargin(top, in.minTop)); });
    Attempt([&] { write(PrintBox::Top, top, LowerMargin(top, in.paperHeight - 1)); });

    const double pw = in.pictureWidth, ph = in.pictureHeight;
    // Compares pixels per twip across and down: a 800x600 picture on a 10000x12000 area gives 0.08
    // against 0.05, so it is width limited.
    Attempt([&] { L.widthLimited = Divide(pw, L.printw) >= Divide(ph, L.printh); });
    // The offset is the margin beyond the printer's least margin, at 1440 twips an inch: "1.25"
    // with a least of 0.25 gives 1440.
    auto leftOffset = [&] { L.offx = RoundTwips((double(NumVal(left)) - in.minLeft) * 1440); };
    auto topOffset = [&] { L.offy = RoundTwips((double(NumVal(top)) - in.minTop) * 1440); };
    auto centreAcross = [&] { L.offx = RoundTwips((L.printw - L.imgw) / 2.0); };
    auto centreDown = [&] { L.offy = RoundTwips((L.printh - L.imgh) / 2.0); };

    if (in.fit) {
        if (L.widthLimited) {
            L.imgw = L.printw;
            // Keeps the picture's proportions: 800x600 with imgw 10000 gives imgh 7500.
            Attempt([&] { L.imgh = RoundTwips(Divide(ph * L.imgw, pw)); });
            L.offx = 0;
            r.placing = in.center ? PlacingMargins::None : PlacingMargins::Top;
            if (in.center) Attempt(centreDown);
            else Attempt(topOffset);
        } else {
            L.imgh = L.printh;
            Attempt([&] { L.imgw = RoundTwips(Divide(pw * L.imgh, ph)); });
            L.offy = 0;
            r.placing = in.center ? PlacingMargins::None : PlacingMargins::Left;
            if (in.center) Attempt(centreAcross);
            else Attempt(leftOffset);
        }
    } else {
        // A scale below 1 % would print nothing or a mirrored picture.
        const double percent = std::max<double>(NumVal(scale), 1.0);
        if (L.widthLimited) {
            // The percent is capped at the full printable width: 50 % of 10000 gives 5000, and 150
            // % gives 10000.
            Attempt([&] { L.imgw = RoundTwips(std::min<double>(percent * L.printw / 100, L.printw)); });
            Attempt([&] { L.imgh = RoundTwips(Divide(ph * L.imgw, pw)); });
        } else {
            Attempt([&] { L.imgh = RoundTwips(std::min<double>(percent * L.printh / 100, L.printh)); });
            Attempt([&] { L.imgw = RoundTwips(Divide(pw * L.imgh, ph)); });
        }
        if (in.center) {
            r.placing = PlacingMargins::None;
            Attempt(centreAcross);
            Attempt(centreDown);
        } else {
            // A margin that would push the picture off the printable area gives way.
            r.placing = PlacingMargins::Both;
            Attempt(leftOffset);
            Attempt([&] {
                // The offset is pulled back so that the image's far edge meets the printable
                // area's edge.
                if (double(L.offx) + L.imgw > L.printw) L.offx = L.printw - L.imgw;
            });
            Attempt(topOffset);
            Attempt([&] {
                if (double(L.offy) + L.imgh > L.printh) L.offy = L.printh - L.imgh;
            });
        }
    }

    // The boxes show the margins and the scale as laid out.
    Attempt([&] { write(PrintBox::Left, left, Format(in.minLeft + L.offx / 1440.0, "0.00")); });
    // Margins are written back from the final offsets, so a centred or pulled-back picture shows
    // the margins it actually got.
    Attempt([&] { write(PrintBox::Top, top, Format(in.minTop + L.offy / 1440.0, "0.00")); });
    Attempt([&] {
        // The scale is shown as a percent of the limiting side: imgw 5000 on printw 10000 shows
        // 50.
        write(PrintBox::Scale, scale,
              L.widthLimited ? Format(Divide(L.imgw * 100.0, L.printw), "0")
                             : Format(Divide(L.imgh * 100.0, L.printh), "0"));
    });
    return r;
}

PageRect PreviewPaper(double boxw, double boxh, double paperw, double paperh, bool landscape)
{
    PageRect p;
    if (!landscape) {
        // Portrait example: a 3000x4000 box and 8.5x11 paper give a height of 3800, a width near
        // 2936, x near 32 and y = 80.
        p.height = boxh - 200;
        p.width = p.height * Divide(paperw, paperh);
        p.x = (boxw - p.width) / 2;
        p.y = (boxh - p.height) / 2 - 20;
    } else {
        p.width = boxw - 200;
        p.height = p.width * Divide(paperh, paperw);
        p.x = (boxw - p.width) / 2 - 20;
        p.y = (boxh - p.height) / 2;
    }
    return p;
}

PageRect PreviewImage(const PrintLayout& layout, double leftInches, double topInches, double previeww,
                      double previewh, double paperw, double paperh)
{
    PageRect p;
    // Inch margins go to twips and then to preview pixels: 1 inch on 12240-twip paper shown 612
    // pixels wide gives 72.
    p.x = Divide(leftInches * 1440.0 * previeww, paperw);
    p.y = Divide(topInches * 1440.0 * previewh, paperh);
    p.width = Divide(previeww * layout.imgw, paperw);
    p.height = Divide(previewh * layout.imgh, paperh);
    return p;
}

double WindowPrintScale(double w, double h, double printw, double printh)
{
    // Including 1.0 means the picture never prints larger than on screen; a 20000-twip width on a
    // 10000-twip area gives 0.5.
    return std::min({1.0, Divide(printw, w), Divide(printh, h)});
}

}  // namespace dunmor
